#pragma once
// Tells when the screen-saver engine starts and ends: its name on the session bus
// (ScreenSaverEngineStatus::kBusName) getting an owner and losing it. Without a session bus it
// never reports. Signals arrive on the thread the watcher lives in.
#include <QObject>

class QDBusServiceWatcher;

namespace platform {

class ScreenSaverEngineWatcher : public QObject {
    Q_OBJECT
public:
    explicit ScreenSaverEngineWatcher(QObject* parent = nullptr);
    ~ScreenSaverEngineWatcher() override;

signals:
    void launched();
    void quit();

private:
    QDBusServiceWatcher* watcher_ = nullptr;
};

}  // namespace platform
