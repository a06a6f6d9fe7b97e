#pragma once
// Opening URLs with the desktop's handlers, the desktop picture of each screen, the Trash, and the
// path of the running app.
//
// X11 keeps no desktop picture per screen, so this system keeps its own: the preference domain
// "com.norvaworks.savers.platform.desktop" ("$HOME/Library/Preferences/<domain>.plist") maps a
// display id in decimal, or "default" for every other screen, to the absolute path of a picture.
#include "platform/core/Result.h"

#include <QUrl>

#include <functional>
#include <string>

class QScreen;

namespace platform::Workspace {

// Hands the URL to the desktop's handler; true when it was accepted. System Settings panes
// ("x-apple.systempreferences:") do not exist here: such a URL is logged and gives false.
bool openURL(const QUrl& url);

// Replaces how URLs are handed over, for the life of the object (tests record URLs instead of
// launching anything). The opener's result is openURL's result.
class ScopedOpener {
public:
    using Opener = std::function<bool(const QUrl&)>;
    explicit ScopedOpener(Opener opener);
    ~ScopedOpener();
    ScopedOpener(const ScopedOpener&) = delete;
    ScopedOpener& operator=(const ScopedOpener&) = delete;

private:
    Opener previous_;
};

extern const std::string kDesktopPicturesDomain;

// The file URL of the screen's desktop picture: its own entry, else the "default" entry; empty
// when there is neither, when the entry is not an absolute path, or for no screen.
QUrl desktopImageURL(const QScreen* screen);

// Sets the screen's entry (null screen: the "default" entry) to a local file URL; an empty URL
// removes the entry. False when the URL is not an absolute local file or the file cannot be written.
bool setDesktopImageURL(const QScreen* screen, const QUrl& url);

// Moves the file or folder into the user's Trash (the freedesktop Trash: "files" and "info" under
// $XDG_DATA_HOME/Trash, or the Trash of the volume that holds it), then calls `done` on the main
// queue with the outcome, one sentence with the path and the reason on failure. Main thread only.
void recycle(const std::string& path, std::function<void(const Status&)> done);

}  // namespace platform::Workspace
