#pragma once
// The application's standing with the desktop: its activation policy, kept as a value (regular:
// shown like an ordinary app with windows in front; accessory: a menu-bar app), whether it is the
// active application, and a signal each time it becomes active. Qt's application state drives
// becameActive; tests emit it themselves. Main thread only.
#include <QObject>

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

    // True while one of the app's windows has the focus of the desktop.
    bool isActive() const;

signals:
    // The app has become the active application.
    void becameActive();

private:
    AppState();
    ActivationPolicy policy_ = ActivationPolicy::accessory;
};

}  // namespace platform
