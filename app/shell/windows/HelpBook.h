#pragma once
// The app's help pages ("Help/index.html" among the app's resources) in one reused window, the Help
// menu that opens it, and the "--help-shot" screenshot mode. Links that lead out of the Help folder
// are not followed inside the window. Main thread only.
#include <QObject>

#include <optional>
#include <string>

class QMenuBar;
class QWidget;

namespace HelpBook {

inline constexpr const char* kFrameAutosaveName = "LumoraHelp";

// The help entry page; nothing when the app's resources have no "Help/index.html".
std::optional<std::string> documentURL();

// Makes the help window on first use, brings it to the front (back from minimised) and activates
// the app.
QWidget* show();

// Appends the "Help" menu, whose "<product name> Help" item (Ctrl+?) calls the target's
// showHelpBook().
void addHelpMenu(QMenuBar& menuBar, QObject& target);

// "--help-shot": shows the help window (its menu bar is the caller's to give, as the app's windows
// get theirs when shown), writes its picture after `seconds`, then, with a menu path, the picture
// of the open Help menu 1.2 s later, and ends the process (status 0 when every picture asked for
// was written).
void runShotHook(const std::string& windowPNG, const std::optional<std::string>& menuPNG, double seconds);

// The help window; null before the first show().
QWidget* window();

// Tests: deletes the help window, so that the next show() makes a new one.
void resetForTesting();

}  // namespace HelpBook

// The process-wide target of the Help menu item.
class HelpMenuTarget : public QObject {
    Q_OBJECT

public:
    static HelpMenuTarget& shared();

public slots:
    void showHelpBook();
};
