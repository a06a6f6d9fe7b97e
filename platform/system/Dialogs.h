#pragma once
// Alerts and open panels. Callers go through Dialogs::shared(): the Qt dialogs in the programs, a
// ScriptedDialogs in tests (installed with Dialogs::ScopedOverride), so nothing modal blocks a test.
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A check box under an alert's texts, with its state when the alert opens.
struct AlertCheckbox {
    std::string title;
    bool on = false;
    bool operator==(const AlertCheckbox&) const = default;
};

struct AlertRequest {
    enum class Style { Informational, Warning, Critical };
    Style style = Style::Informational;
    std::string messageText;
    std::string informativeText;
    std::vector<std::string> buttons;  // first is the default; none: one "OK"
    bool showsSuppressionButton = false;
    std::string suppressionTitle;      // the check box's title when shown
    std::vector<AlertCheckbox> checkboxes{};  // stacked under the informative text, in order
    bool firstButtonDestructive = false;  // the first button removes or deletes something
    bool operator==(const AlertRequest&) const = default;
};

struct AlertResponse {
    std::size_t buttonIndex = 0;  // 0 for the first button
    bool suppressed = false;      // the check box was on when the alert closed
    std::vector<bool> checkboxes{};  // the state of each of the request's check boxes when it closed
    bool operator==(const AlertResponse&) const = default;
};

struct OpenPanelRequest {
    std::string title;
    std::string message;
    std::string prompt;                      // the confirm button's title; empty: the default
    std::string directory;                   // where it starts; empty: the default
    std::vector<std::string> allowedExtensions;  // "png", "jpg"; empty: any file
    bool canChooseFiles = true;
    bool canChooseDirectories = false;
    bool allowsMultipleSelection = false;
    bool operator==(const OpenPanelRequest&) const = default;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows the alert modally, the app brought to the front first, and gives the answer.
    virtual AlertResponse runAlert(const AlertRequest& request) = 0;
    // Shows the panel modally; the chosen absolute paths, nothing when cancelled.
    virtual std::optional<std::vector<std::string>> runOpenPanel(const OpenPanelRequest& request) = 0;

    // The dialogs in use: the installed override, else the Qt dialogs.
    static Dialogs& shared();

    // Installs dialogs for the life of the object (not owned).
    class ScopedOverride {
    public:
        explicit ScopedOverride(Dialogs& dialogs);
        ~ScopedOverride();
        ScopedOverride(const ScopedOverride&) = delete;
        ScopedOverride& operator=(const ScopedOverride&) = delete;

    private:
        Dialogs* previous_;
    };
};

}  // namespace platform
