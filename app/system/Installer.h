#pragma once
// How Lumora.app manages Lumora.saver on this machine: where things live, the app's private
// defaults, the installed saver against the one inside the app, installing and updating it, the
// launch check, the login item, the move into Applications, the uninstall and the settings panes.
// A namespace of free functions: nothing here keeps state besides the test home, read once.
//
// Test mode: when LUMORA_TEST_HOME is set (also to the empty text), that folder stands in for the
// home folder, the defaults live in their own suite, and no process is restarted, no login item
// changed and System Settings neither quit nor reopened. A value that is empty or not an absolute
// path is never taken relative to the current folder: a fresh scratch folder under /tmp is used
// instead, and that is logged.
//
// Locations are plain absolute paths, also in the members whose names end in "URL"; absolute system
// locations go through platform::Paths::system.
#include "platform/core/Defaults.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Installer {

// ---- Identity ----------------------------------------------------------------------------------

// The installed saver bundle's file name.
inline constexpr std::string_view saverName = "Lumora.saver";
// The file name an older release installed its saver under; removed on install and uninstall.
inline constexpr std::string_view oldSaverName = "Norva Savers.saver";

// ---- Test mode ---------------------------------------------------------------------------------

// The test home folder: LUMORA_TEST_HOME as read the first time it is needed (a scratch folder when
// that value is empty or relative); nothing outside test mode.
std::optional<std::string> testHome();
// Whether LUMORA_TEST_HOME is set, also to the empty text.
bool testing();
// Reads LUMORA_TEST_HOME again, as a new process would (tests that change it between cases).
void rereadTestHome();

// ---- Paths (computed at every call) ------------------------------------------------------------

// The test home in test mode, else the user's home folder.
std::string home();
// home + "Library/Screen Savers"
std::string saversDir();
// saversDir + saverName
std::string installedURL();
// The app's own "Contents/Resources/Lumora.saver"; nothing when the app carries no saver.
std::optional<std::string> bundledURL();
// home + "Library/Application Support/com.apple.wallpaper/Store/Index.plist"
std::string wallpaperStore();
// Test mode: home + "Shared/NorvaSavers"; else the shared folder "/Users/Shared/NorvaSavers".
std::string sharedData();

// ---- Defaults ----------------------------------------------------------------------------------

// The app's private defaults: the suite "com.norvaworks.savers.helper.test" in test mode, else the
// app's standard defaults.
platform::Defaults defaults();

// "setupDone", by the store's own Boolean conversion (absent: false).
bool setupDone();
void setSetupDone(bool done);

// ---- The installed saver against the one inside the app ----------------------------------------

enum class SaverState { missing, older, current, newer, noBundle };

// "missing", "older", "current", "newer", "noBundle".
std::string_view rawValue(SaverState state);
// The state with that raw value; nothing for any other text.
std::optional<SaverState> saverStateFromRawValue(std::string_view rawValue);

// Read afresh at every call.
SaverState saverState();

// The bundle's "CFBundleVersion" when it is a decimal whole number (an optional sign, digits only,
// within 64 bits); 0 for anything else or an unreadable Info.plist.
std::int64_t buildNumber(const std::string& bundleURL);

// Whether the bundle's seal checks out: every file as sealed, nothing added, no link leaving it.
bool signatureValid(const std::string& bundleURL);

// ---- Install and update ------------------------------------------------------------------------

// An error with one sentence for the user, shown unchanged by whoever catches it.
class Failure : public std::exception {
public:
    explicit Failure(std::string message) : errorDescription_(std::move(message)) {}

    const std::optional<std::string>& errorDescription() const { return errorDescription_; }
    // The sentence, as every error's localized description.
    std::string localizedDescription() const { return errorDescription_.value_or(std::string()); }
    const char* what() const noexcept override { return errorDescription_ ? errorDescription_->c_str() : ""; }

private:
    std::optional<std::string> errorDescription_;
};

// Installs or updates Lumora.saver from the app: verified first, copied beside the installed one,
// then swapped in at once, so a failure leaves the installed bundle as it was. Throws Failure, or
// std::filesystem::filesystem_error for the file system's own errors (its what() is the sentence
// to show).
void installSaver();

// ---- Tools -------------------------------------------------------------------------------------

// Runs the tool at an absolute path with the arguments, output and errors to /dev/null, waits for
// it and gives its termination status: the exit status, or the number of the signal that ended
// it; -1 only when it cannot be launched. Never throws.
int run(const std::string& tool, const std::vector<std::string>& arguments);

// Restarts the system's host of legacy screen savers so it loads the bundle from disk again (only
// our registered stand-in, never a process found by name). Nothing in test mode.
void reloadSaverHost();

// ---- Start-up ----------------------------------------------------------------------------------

// Run once at start-up on the main thread: marks setup done for installations older than the
// "setupDone" key, updates an older installed saver when setup is done, and gives whether the
// first-run setup is needed. It selects nothing: the program entry repairs a stale choice next
// (Installer::repairStaleSelection, InstallerSelection.h).
bool launchCheck();

// ---- Login item --------------------------------------------------------------------------------

// "openAtLogin" when it holds a Boolean; true otherwise.
bool opensAtLogin();
// Stores the wish and, outside test mode, registers or removes the login item; a failure there is
// logged and nothing else.
void setOpensAtLogin(bool on);

// ---- Relocation --------------------------------------------------------------------------------

// Whether the app runs from "/Applications/".
bool inApplications();
// Quits the app's other instances (one after the other: asked, checked every 0.1 s on
// platform::Clock, ended after 3 s), copies the app to "/Applications/Lumora.app" (beside it first,
// then swapped in), starts that copy and ends this process on the main queue. Throws Failure when
// the copy fails, std::filesystem::filesystem_error when the swap fails.
void moveToApplicationsAndRelaunch();

// ---- Uninstall ---------------------------------------------------------------------------------

// Removes the login item, both saver bundles, the four keys and, with deleteData, the shared data
// folder and (outside test mode) the app's preferences. Gives one line per thing done.
std::vector<std::string> uninstall(bool deleteData);

// ---- System Settings panes ---------------------------------------------------------------------

// The wallpaper and screen-saver pane.
inline constexpr std::string_view screenSaverSettingsURL =
    "x-apple.systempreferences:com.apple.Wallpaper-Settings.extension";
// Privacy and Security, Screen Recording.
inline constexpr std::string_view screenRecordingSettingsURL =
    "x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture";

void openScreenSaverSettings();
void openScreenRecordingSettings();

}  // namespace Installer
