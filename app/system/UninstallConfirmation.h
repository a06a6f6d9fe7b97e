#pragma once
// The uninstall dialog of the General page: asks whether to uninstall (and whether to delete the
// shared data and move the app to the Trash), uninstalls, then ends the process. Alerts go through
// platform::Dialogs::shared().
#include "platform/system/Dialogs.h"

#include <functional>
#include <string>

// Main thread only. Returns when the user cancels, having changed nothing. Otherwise uninstalls and
// ends the process with status 0: after the second alert when the app stays where it is (the box
// to trash it off, test mode, or no real app bundle to trash), else once the move to the Trash has
// finished, whatever its outcome.
void confirmUninstall();

namespace UninstallConfirmation {

// Check boxes of the confirmation, in this order.
enum Checkbox : std::size_t { deleteData = 0, moveToTrash = 1 };

// The confirmation: "Uninstall" (destructive) and "Cancel", both check boxes on.
platform::AlertRequest confirmation();
// Said when the app stays where it is.
platform::AlertRequest uninstalled();

// Whether the Trash may take the folder as the app: its name ends in ".app" and it holds the
// executable its Info.plist names at "Contents/MacOS/<CFBundleExecutable>" as a regular file.
bool isAppBundle(const std::string& path);

// How the process ends: stdout flushed, then QCoreApplication::exit(status), so that the app's
// clean-up runs. Tests take the end instead, for the life of the object.
class ScopedProcessEnd {
public:
    explicit ScopedProcessEnd(std::function<void(int status)> end);
    ~ScopedProcessEnd();
    ScopedProcessEnd(const ScopedProcessEnd&) = delete;
    ScopedProcessEnd& operator=(const ScopedProcessEnd&) = delete;

private:
    std::function<void(int status)> previous_;
};

}  // namespace UninstallConfirmation
