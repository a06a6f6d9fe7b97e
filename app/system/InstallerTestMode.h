#pragma once
// Test mode: when LUMORA_TEST_HOME is set (also to the empty text), that folder stands in for the
// home folder, the defaults live in their own suite, and no process is restarted, no login item
// changed and System Settings neither quit nor reopened. A value that is empty or not an absolute
// path is never taken relative to the current folder: a fresh scratch folder under /tmp is used
// instead, and that is logged. The only state the installer keeps: the test home, read once.
#include <optional>
#include <string>

namespace Installer {

// The test home folder: LUMORA_TEST_HOME as read the first time it is needed (a scratch folder when
// that value is empty or relative); nothing outside test mode.
std::optional<std::string> testHome();
// Whether LUMORA_TEST_HOME is set, also to the empty text.
bool testing();
// Reads LUMORA_TEST_HOME again, as a new process would (tests that change it between cases).
void rereadTestHome();

}  // namespace Installer
