#include "platform/gui/DistributedNotificationCenter.h"

#include "platform/core/Log.h"
#include "platform/gui/DistributedNotificationAddress.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <algorithm>

namespace platform {

namespace {

const QString kPath = QString::fromLatin1(DistributedNotificationAddress::kPath);
const QString kInterface = QString::fromLatin1(DistributedNotificationAddress::kInterface);
const QString kMember = QString::fromLatin1(DistributedNotificationAddress::kMember);

bool withinBound(const QString& text) {
    return text.size() <= DistributedNotificationCenter::kMaxTextBytes &&
           text.toUtf8().size() <= DistributedNotificationCenter::kMaxTextBytes;
}

}  // namespace

struct DistributedNotificationCenter::Bus {
    explicit Bus(const QDBusConnection& connection) : connection(connection) {}
    QDBusConnection connection;
};

DistributedNotificationCenter& DistributedNotificationCenter::shared() {
    // Never destroyed: observers may be added and posts made until the process ends.
    static auto* center = new DistributedNotificationCenter(std::make_unique<Bus>(QDBusConnection::sessionBus()));
    return *center;
}

DistributedNotificationCenter::DistributedNotificationCenter(const QString& connectionName, QObject* parent)
    : DistributedNotificationCenter(std::make_unique<Bus>(QDBusConnection(connectionName)), parent) {}

DistributedNotificationCenter::DistributedNotificationCenter(std::unique_ptr<Bus> bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {}

DistributedNotificationCenter::~DistributedNotificationCenter() = default;

bool DistributedNotificationCenter::busIsConnected() {
    if (bus_->connection.isConnected()) return true;
    if (!reportedNoBus_) {
        reportedNoBus_ = true;
        Logger("com.norvaworks.savers.platform", "bus")
            .log("no session bus (%{public}s): distributed notifications are off",
                 bus_->connection.lastError().message().toStdString());
    }
    return false;
}

void DistributedNotificationCenter::post(const QString& name, const QString& object) {
    if (!busIsConnected()) return;
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, kMember);
    signal << name << object;
    bus_->connection.send(signal);
}

void DistributedNotificationCenter::addObserver(const QString& name, QObject* owner, Callback callback) {
    if (!owner || !callback || !busIsConnected()) return;
    subscribeOnce();
    const bool firstForOwner = std::none_of(observers_.begin(), observers_.end(),
                                            [owner](const Observer& o) { return o.ownerKey == owner; });
    observers_.push_back({name, owner, owner, std::move(callback)});
    if (firstForOwner)
        connect(owner, &QObject::destroyed, this, [this, owner] { removeObservers(owner); });
}

void DistributedNotificationCenter::subscribeOnce() {
    if (subscribed_) return;
    subscribed_ = bus_->connection.connect(QString(), kPath, kInterface, kMember, this,
                                           SLOT(receive(QString, QString)));
}

void DistributedNotificationCenter::removeObservers(const QObject* owner) {
    std::erase_if(observers_, [owner](const Observer& o) { return o.ownerKey == owner; });
}

void DistributedNotificationCenter::receive(const QString& name, const QString& object) {
    if (!withinBound(name) || !withinBound(object)) return;
    // A callback may add or remove observers: deliver to the ones present now.
    const std::vector<Observer> current = observers_;
    for (const Observer& observer : current) {
        if (observer.name == name && observer.owner) observer.callback(object);
    }
}

}  // namespace platform
