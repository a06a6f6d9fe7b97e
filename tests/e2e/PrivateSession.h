#pragma once
// A display and a session bus of a test's own: an Xvfb server and a dbus-daemon started for the
// test and stopped after it, so that engine runs neither cover the windows of tests running
// alongside nor take the engine's bus name from them.
#include <QDBusConnection>
#include <QProcess>
#include <QString>

#include <memory>

namespace e2e {

// A program by name in $PATH; empty when it is not installed.
QString findProgram(const QString& name);

class PrivateDisplay {
public:
    // `screenSize` like "640x400". Check isRunning() afterwards.
    explicit PrivateDisplay(const QString& screenSize);
    ~PrivateDisplay();

    bool isRunning() const { return !name_.isEmpty(); }
    const QString& name() const { return name_; }  // ":<number>"
    const QString& failure() const { return failure_; }

private:
    QProcess server_;
    QString name_;
    QString failure_;
};

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();

    bool isRunning() const { return connection_ && connection_->isConnected(); }
    const QString& address() const { return address_; }
    const QString& failure() const { return failure_; }
    // This test process's own connection to the bus.
    QDBusConnection& connection() { return *connection_; }

    bool nameHasOwner(const QString& name);

private:
    QProcess daemon_;
    QString address_;
    QString connectionName_;
    QString failure_;
    std::unique_ptr<QDBusConnection> connection_;
};

}  // namespace e2e
