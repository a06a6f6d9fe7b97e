#pragma once
// The full-screen preview: one effect shown the way the screen saver would show it, inside the
// app. One frameless black window per screen above other windows, each with the effect's view and
// the grade and corner logo of the current settings over it, and a blank cursor. It runs until a
// key is pressed, a click or scroll comes after 0.3 s, the mouse moves more than 6.0 points in
// total after the first second, or the app stops being the active app; then the windows and views
// are taken down (deleted later, never inside the delivery of the event that ended the preview)
// and the caller is called back once. Input is watched on each preview window, and every watched
// event is consumed while the preview runs. Main thread only.
#include "app/foundation/EffectInfo.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QScreen;
class QWidget;

namespace platform {
class ScreenSaverView;
}

// Indices into the screens in the order a preview uses them: the current screen first, then the
// others by ascending left edge (equal edges keep their order).
std::vector<int> previewScreenOrder(const std::vector<int>& leftEdges, int current);

class SaverPreview : public QObject {
    Q_OBJECT

public:
    static constexpr double kClickGraceSeconds = 0.3;
    static constexpr double kMovementGraceSeconds = 1.0;
    static constexpr double kMovementLimitPoints = 6.0;

    static SaverPreview& shared();

    // Shows the effect on `screen`, or on every screen when none is given (the screen of the app's
    // active window first, else the primary screen's). True when at least one window is up; false,
    // with no window left and `onEnd` never called, when a preview runs already, the effect cannot
    // be loaded, there is no screen or no effect view could be made.
    bool start(const EffectInfo& effect, QScreen* screen = nullptr, std::function<void()> onEnd = {});
    // Ends the preview with the reason ("key", "click", "mouse moved", "app switched" or the
    // caller's); nothing when none runs. `onEnd` runs last, so it may start another preview.
    void stop(const std::string& reason = "stop");

    bool isRunning() const { return !windows_.empty(); }
    // The first window's id (its X window under X11); nothing while no preview runs.
    std::optional<unsigned long long> windowNumber() const;

    // The preview windows and their effect views, in screen order (empty while none runs).
    QList<QWidget*> windows() const;
    std::vector<platform::ScreenSaverView*> views() const;

signals:
    // A preview came up (true) or was taken down (false).
    void runningChanged(bool running);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SaverPreview() = default;
    void handleInput(QEvent* event);

    std::vector<QPointer<QWidget>> windows_;
    std::vector<QPointer<platform::ScreenSaverView>> views_;
    std::function<void()> onEnd_;
    double started_ = 0;
    double moved_ = 0;
    std::optional<QPointF> lastPointer_;
    QMetaObject::Connection resignConnection_;
};
