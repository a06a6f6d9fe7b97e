#include "app/system/LaunchPromptAlerts.h"

#include "app/foundation/Catalog.h"

namespace LaunchPrompt::Alerts {

using platform::AlertRequest;

namespace {

constexpr const char* kDontAskAgain = "Don\u2019t ask again";

AlertRequest switchQuestion(std::string message, std::string informative) {
    AlertRequest request;
    request.messageText = std::move(message);
    request.informativeText = std::move(informative);
    request.buttons = {"Use " + Catalog::productName, "Not Now"};
    request.showsSuppressionButton = true;
    request.suppressionTitle = kDontAskAgain;
    return request;
}

}  // namespace

AlertRequest offer(const std::optional<std::string>& otherSaver) {
    return switchQuestion(otherSaver ? "Your screen saver is \u201c" + *otherSaver + "\u201d."
                                     : Catalog::productName + " isn't your screen saver.",
                          "Switch to " + Catalog::productName +
                              "? If System Settings is open it is closed and reopened for a moment. You can "
                              "switch back in System Settings at any time.");
}

AlertRequest switched() {
    AlertRequest request;
    request.messageText = Catalog::productName + " is now your screen saver.";
    request.informativeText = "Open General \u2192 Screen saver in Lumora to start it or pick an effect.";
    request.buttons = {"OK"};
    return request;
}

AlertRequest notSwitched() {
    AlertRequest request;
    request.style = AlertRequest::Style::Warning;
    request.messageText = "macOS didn\u2019t switch the screen saver.";
    request.informativeText = "Choose " + Catalog::productName +
                              " yourself in System Settings \u2192 Screen Saver. The General page in Lumora shows how.";
    request.buttons = {"Open Screen Saver Settings\u2026", "Cancel"};
    return request;
}

AlertRequest confirm(const std::optional<std::string>& otherSaver) {
    return switchQuestion(otherSaver ? *otherSaver + " is your current screen saver."
                                     : Catalog::productName + " isn\u2019t your current screen saver.",
                          "Switch to " + Catalog::productName +
                              "? Otherwise this effect is only remembered for when you switch.");
}

}  // namespace LaunchPrompt::Alerts
