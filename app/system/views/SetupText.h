#pragma once
// The texts of the setup window.
#include "app/foundation/Catalog.h"

#include <string>

namespace SetupText {

inline std::string windowTitle() { return Catalog::productName + " Setup"; }
inline std::string welcome() { return "Welcome to " + Catalog::productName; }
inline const std::string subtitle = "A few steps and your screen saver is ready.";
inline const std::string cameraNote =
    "Quicksilver can mirror your room: it asks for the camera only if you press Take Snapshot on its page.";
inline const std::string done = "Done";

inline std::string moveTitle() { return "Move " + Catalog::productName + " to Applications"; }
inline std::string moveDetail(const std::string& place) {
    return "It is running from " + place + ". Keep it in Applications so it can start at login and update cleanly.";
}
inline const std::string diskImage = "the disk image";
inline const std::string moveButton = "Move to Applications";

inline const std::string saverTitle = "Screen saver";
inline const std::string installing = "Installing\u2026";
inline const std::string tryAgain = "Try Again";

inline const std::string screenRecordingTitle = "Let effects use your desktop";
inline const std::string screenRecordingAllowed =
    "Screen Recording is allowed. Effects melt, rain on and fold a fresh picture of your real desktop.";
inline std::string screenRecordingNeeded() {
    return "Effects play over a picture of your desktop. That needs Screen Recording permission for " +
           Catalog::productName + "; the picture stays on this Mac. Without it they use your wallpaper.";
}
inline const std::string allowScreenRecording = "Allow Screen Recording\u2026";
inline const std::string openPrivacySettings = "Open Privacy Settings";
inline std::string reopenNote() {
    return "After you turn it on, macOS may ask you to quit and reopen " + Catalog::productName + ".";
}

inline const std::string loginTitle = "Open at login";
inline const std::string loginDetail =
    "Runs quietly in the menu bar to keep the desktop picture fresh. You can change this later in General.";
inline std::string loginSwitch() { return "Open " + Catalog::productName + " at login"; }

inline std::string choiceTitle() { return "Use " + Catalog::productName + " as your screen saver"; }
inline std::string choiceDetail() {
    return "macOS keeps this choice in System Settings \u2192 Screen Saver. " + Catalog::productName +
           " sets it for you when it can; otherwise pick it there once.";
}

}  // namespace SetupText
