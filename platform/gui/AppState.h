#pragma once
// The application's standing with the desktop: its activation policy, kept as a value (regular:
// shown like an ordinary app with windows in front; accessory: a menu-bar app), whether it is the
// active application, and a signal each time it becomes active. Qt's application state drives
// becameActive and resignedActive; tests set the state themselves with `setActiveForTesting`, as
// Qt reports no reliable activation under Xvfb without a window manager or offscreen. Main thread only.
#include <QObject>

#include <optional>

class QWidget;

namespace platform {

class AppState : public QObject {
    Q_OBJECT
public:
    enum class ActivationPolicy { regular, accessory };

    static AppState& shared();

    // accessory until set: the app starts as a menu-bar app.
    ActivationPolicy activationPolicy() const { return policy_; }
    void setActivationPolicy(ActivationPolicy policy) { policy_ = policy; }

    // Brings the app to the front: the window (or, without one, the app's active window, else its
    // first visible top-level window) is raised and made the active window.
    void activate(QWidget* window = nullptr);

    // Gives up being the active application: the active window loses the focus, and the app counts
    // as inactive until it is activated again (activate(), or the desktop reports it active anew).
    void deactivate();

    // True while one of the app's windows has the focus of the desktop (or as a test set it), and
    // the app has not been deactivated since.
    bool isActive() const;

    // From now on the app counts as active (true) or not, whatever Qt says, and the signals tell
    // each change; nothing (std::nullopt) goes back to following Qt.
    void setActiveForTesting(std::optional<bool> active);

signals:
    // The app has become the active application.
    void becameActive();
    // The app is no longer the active application (another app took the focus).
    void resignedActive();

private:
    AppState();
    void changeActivity(bool active);

    ActivationPolicy policy_ = ActivationPolicy::accessory;
    std::optional<bool> testedActive_;
    bool deactivated_ = false;
    bool lastActive_ = false;
};

}  // namespace platform
