#pragma once
// The app's private defaults and the setup flag kept in them (keys: InstallerDefaultsKeys.h).
#include "platform/core/Defaults.h"

namespace Installer {

// The app's private defaults: the suite "com.norvaworks.savers.helper.test" in test mode, else the
// app's standard defaults.
platform::Defaults defaults();

// "setupDone", by the store's own Boolean conversion (absent: false).
bool setupDone();
void setSetupDone(bool done);

}  // namespace Installer
