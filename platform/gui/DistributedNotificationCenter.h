#pragma once
// Notifications between processes of the same user: a D-Bus session-bus signal
// Notify(name s, object s) on the interface "com.norvaworks.savers.platform.Distributed" at the path
// "/com/norvaworks/savers/platform/Distributed". Every process of the user sees every post, its
// own included. Without a session bus posting does nothing and observing never fires; the center
// says so once in the log.
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class DistributedNotificationCenter : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void(const QString& object)>;

    // Names and objects longer than this (UTF-8 bytes) come from a misbehaving peer; they are ignored.
    static constexpr qsizetype kMaxTextBytes = 4096;

    // The process's center, on the session bus.
    static DistributedNotificationCenter& shared();

    // A center on the bus connection opened under this name (QDBusConnection::connectToBus); tests
    // use a second connection to stand for another process.
    explicit DistributedNotificationCenter(const QString& connectionName, QObject* parent = nullptr);
    ~DistributedNotificationCenter() override;

    void post(const QString& name, const QString& object);
    // Calls `callback` with the object of every notification called `name`, on this center's
    // thread, until `owner` is destroyed. A null owner adds nothing.
    void addObserver(const QString& name, QObject* owner, Callback callback);

private slots:
    void receive(const QString& name, const QString& object);

private:
    struct Bus;
    explicit DistributedNotificationCenter(std::unique_ptr<Bus> bus, QObject* parent = nullptr);

    struct Observer {
        QString name;
        const QObject* ownerKey;
        QPointer<QObject> owner;
        Callback callback;
    };

    bool busIsConnected();
    void subscribeOnce();
    void removeObservers(const QObject* owner);

    std::unique_ptr<Bus> bus_;
    bool subscribed_ = false;
    bool reportedNoBus_ = false;
    std::vector<Observer> observers_;
};

}  // namespace platform
