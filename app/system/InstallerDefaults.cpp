#include "app/system/InstallerDefaults.h"

#include "app/system/InstallerDefaultsKeys.h"
#include "app/system/InstallerTestMode.h"

namespace Installer {

namespace {

constexpr const char* kTestDefaultsSuite = "com.norvaworks.savers.helper.test";

}  // namespace

platform::Defaults defaults() {
    return testing() ? platform::Defaults(kTestDefaultsSuite) : platform::Defaults::standard();
}

bool setupDone() { return defaults().boolean(std::string(DefaultsKeys::setupDone)).value_or(false); }

void setSetupDone(bool done) { defaults().set(std::string(DefaultsKeys::setupDone), platform::PlistNode(done)); }

}  // namespace Installer
