#pragma once
// The running menu-bar app's one delegate: it owns the settings model and the controllers of the
// settings, setup, About and menu-bar item, gives every window of the app the main menu, chooses
// the first window at launch, reopens the settings window for a second launch, offers the launch
// prompt 0.7 s after a launch, a reopen or an activation, opens the app's URLs and holds the quit
// rules. Made once by the normal start-up; command-line modes never make one. Main thread only.
#include "app/settings/views/SettingsWindowController.h"
#include "platform/gui/Termination.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class AboutWindowController;
class MenuBarController;
class QMenu;
class QMenuBar;
class QWidget;
class SettingsModel;
class WindowMenuBars;

class AppDelegate : public QObject {
    Q_OBJECT

public:
    static constexpr double kLaunchPromptDelaySeconds = 0.7;

    // The first-run setup window as the delegate uses it.
    struct SetupWindow {
        // Shows the window; `onDone` runs after the user's "Done".
        std::function<void(std::function<void()> onDone)> show;
        std::function<bool()> isVisible;
        // The window; null before the first show.
        std::function<QWidget*()> window;
    };

    // What the delegate asks of the rest of the app; standard() is the real app's.
    struct Services {
        // The settings window's own; its showSetup is replaced by the delegate's showSetup().
        SettingsWindowController::Services settings;
        SetupWindow setup;
        std::function<void(const std::string& reason)> offerLaunchPrompt;
        std::function<void()> copyDiagnostics;

        static Services standard();
    };

    // `needsSetup`: the launch check's answer; `arguments`: the process's, the program path first.
    AppDelegate(bool needsSetup, QStringList arguments, Services services = Services::standard(),
                QObject* parent = nullptr);
    ~AppDelegate() override;

    SettingsModel& model() { return *model_; }
    // Made on first use; reading one never shows a window.
    SettingsWindowController& settings();
    MenuBarController& menuBar();
    AboutWindowController& about() { return *about_; }

    // Once, from the event loop: model changes re-sync the menu-bar item, the windows get the main
    // menu, the quit rules and the activation prompt are installed, the first window is shown and
    // the launch's URLs are opened.
    void applicationDidFinishLaunching();
    // The window the launch showed first (setup or settings); null when it showed none.
    QWidget* launchWindow() const { return launchWindow_; }
    // Once the launch's first window is on screen (or right after the launch when it showed
    // none): the menu-bar item is synced.
    void applicationDidShowFirstWindow();

    // A second launch of the app: the settings window comes to the front, and 0.7 s later the
    // "reopen" prompt is offered unless the setup window is visible then.
    void reopen();
    // The app became active: 0.7 s later, when it is still active and the setup window is not
    // visible, the "active" prompt is offered.
    void becameActive();
    // "norvasavers:" URLs from the launch or a second launch.
    void openURLs(const QStringList& urls);
    // A new Dock menu; the caller owns it.
    std::unique_ptr<QMenu> dockMenu();

    // The quit rules: at once when quitting completely or for the system; otherwise a visible
    // settings window is closed and the request cancelled; otherwise at once.
    platform::Termination::Reply shouldTerminate(platform::Termination::Request request);

    void showSetup();
    void showAbout();
    void showSettings();
    void quitCompletely();

    // The main menu's menus, as every window of the app gets them.
    void fillMainMenu(QMenuBar& bar);

private:
    void setupDone();
    void offerLaunchPromptLater(const std::string& reason, std::function<bool()> stillWanted);
    bool wantsMainMenu(const QWidget& window);

    const bool needsSetup_;
    const QStringList arguments_;
    Services services_;
    std::unique_ptr<SettingsModel> model_;
    std::unique_ptr<SettingsWindowController> settings_;
    std::unique_ptr<MenuBarController> menuBar_;
    std::unique_ptr<AboutWindowController> about_;
    std::unique_ptr<WindowMenuBars> windowMenuBars_;
    bool reallyQuit_ = false;
    QPointer<QWidget> launchWindow_;
};
