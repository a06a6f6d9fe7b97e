#pragma once
// The menu-bar app as the program entry runs it when no command-line mode applies: the normal
// start-up on the real services (the part that does not draw the first window held back until
// that window is on screen), the objects it leaves running (the delegate, the 10 s snapshot
// timer, the snapshot triggers, the end of the session), and the messages of later launches.
// Main thread only; one per process, alive until the event loop has ended.
#include "app/shell/program/NormalStartUp.h"
#include "platform/core/Clock.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class AppDelegate;
class DesktopSnapshotTriggers;
class QApplication;
class SessionEnd;

namespace platform {
class DisplayChangeWatcher;
class SingleInstance;
}  // namespace platform

class MenuBarApp : public QObject {
    Q_OBJECT

public:
    MenuBarApp(QApplication& application, QStringList arguments, QObject* parent = nullptr);
    ~MenuBarApp() override;

    // Runs the normal start-up, then lets the delegate finish the launch from the event loop; once
    // the launch's first window is on screen, the rest of the start-up runs, then `afterLaunch`.
    void start(std::function<void()> afterLaunch = {});
    // Later launches' messages go to the delegate.
    void listen(platform::SingleInstance& instance);

    // The start-up's services, as start() uses them.
    NormalStartUp::Services services();
    // Null before start().
    AppDelegate* delegate() const { return delegate_.get(); }

private:
    const QStringList arguments_;
    std::unique_ptr<SessionEnd> sessionEnd_;
    std::unique_ptr<platform::DisplayChangeWatcher> displayChanges_;
    std::unique_ptr<DesktopSnapshotTriggers> snapshotTriggers_;
    platform::RepeatingTimer snapshotTimer_;
    std::unique_ptr<AppDelegate> delegate_;
};
