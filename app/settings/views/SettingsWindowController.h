#pragma once
// The one settings window of the app: built by the first show(select:) and kept for the life of
// the controller (closing only hides it), "Lumora Settings", 900 x 640 at first and 780 x 520 at
// least, its frame kept under the autosave name "LumoraSettings" and restored in later runs.
// While it is open the app is a regular app; closing it makes the app an accessory (menu-bar) app.
//
// preview(id) runs the full-screen preview of an installed effect (or a random one) on behalf of
// the sidebar, the pages and the menu-bar item: the window is hidden (not closed) at once, and
// 350 ms later, after the desktop pictures are refreshed unless "genericDesktop" is on, the
// preview starts; the window comes back when the preview ends, or at once when it could not
// start, if it was visible when asked. The preview never writes the settings. Main thread only.
#include "app/foundation/EffectInfo.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QApplication;
class SettingsModel;
class SettingsView;
class SetupWindowController;

class SettingsWindowController : public QObject {
    Q_OBJECT
public:
    static constexpr double kPreviewDelaySeconds = 0.35;
    static constexpr const char* kFrameAutosaveName = "LumoraSettings";

    // What the controller asks of the rest of the app; standard() is the real app's.
    struct Services {
        std::function<bool()> previewRunning;
        // Starts the full-screen preview on every screen; false when it could not start. `onEnd`
        // runs when a started preview ends.
        std::function<bool(const EffectInfo&, std::function<void()> onEnd)> startPreview;
        // Refreshes the desktop pictures of all displays.
        std::function<QFuture<void>()> snapshot;
        // Stops the settings window's live preview, if one runs, with the reason.
        std::function<void(const std::string& reason)> stopLivePreview;
        std::function<void()> startSaver;
        // "Run Setup Again…"; empty opens the setup window of this controller.
        std::function<void()> showSetup;

        static Services standard();
    };

    // Run once where the application object is made: closing the last window (this one) must
    // not quit the app, which lives on in the menu bar.
    static void prepareApplication(QApplication& application);

    explicit SettingsWindowController(SettingsModel& model, Services services = Services::standard(),
                                      QObject* parent = nullptr);
    ~SettingsWindowController() override;

    // Reloads the model, selects the page (none: the chosen effect, "shuffle" when none), builds
    // the window when needed and brings the app, as a regular app, and the window to the front,
    // back from minimised.
    // Only what differs from the model's copy is assigned: a window shown again with nothing
    // changed announces nothing, so no page, row or live preview redraws or starts again.
    void show(std::optional<std::string> select = std::nullopt);
    void preview(std::optional<std::string> effectID);
    // Closes the window as its close button would; nothing before the first show.
    void close();
    bool isVisible() const;

    // The window and its content; null before the first show.
    QWidget* window() const { return window_; }
    SettingsView* view() const { return view_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeWindow();
    void windowWillClose();
    void reshow();
    void startPreview(const EffectInfo& effect, bool wasVisible);
    void showSetup();

    SettingsModel& model_;
    Services services_;
    QPointer<QWidget> window_;
    SettingsView* view_ = nullptr;
    std::unique_ptr<SetupWindowController> setup_;
};
