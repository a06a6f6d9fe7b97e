#include "app/system/InstallerTools.h"

#include "app/system/InstallerTestMode.h"
#include "platform/core/Process.h"
#include "platform/system/SystemAgents.h"

namespace Installer {

int run(const std::string& tool, const std::vector<std::string>& arguments) {
    return platform::Process::run(tool, arguments);
}

void reloadSaverHost() {
    if (testing()) return;
    platform::SystemAgents::restart("legacyScreenSaver");
}

}  // namespace Installer
