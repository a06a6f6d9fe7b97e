#include "shared/SharedFolder.h"

#include "platform/core/Paths.h"

namespace SharedFolder {

std::string path() { return platform::Paths::system("/Users/Shared/NorvaSavers"); }

std::string settingsFile() { return platform::Paths::join(path(), "settings.json"); }

std::string snapshots() { return platform::Paths::join(path(), "Snapshots"); }

std::string customLogo() { return platform::Paths::join(path(), "custom-logo.png"); }

std::string environment() { return platform::Paths::join(path(), "Environment"); }

std::string cameraPicture() { return platform::Paths::join(environment(), "camera.jpg"); }

std::string probe() { return platform::Paths::join(path(), "probe.txt"); }

}  // namespace SharedFolder
