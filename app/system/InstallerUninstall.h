#pragma once
// Removing what Lumora.app put on this machine.
#include <string>
#include <vector>

namespace Installer {

// Removes the login item and the URL handler (outside test mode), both saver bundles, the four keys
// and, with deleteData, the shared data folder and (outside test mode) the app's preferences, which
// this process then no longer writes. Gives one line per thing done.
std::vector<std::string> uninstall(bool deleteData);

}  // namespace Installer
