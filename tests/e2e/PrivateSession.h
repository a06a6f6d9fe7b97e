#pragma once
// A session bus of a test's own with this test's connection to it, so that engine runs never take
// the engine's bus name from tests running alongside. (A display of its own is a
// testsupport::XvfbServer.)
#include "tests/support/OwnServers.h"

#include <QDBusConnection>
#include <QString>

#include <memory>

namespace e2e {

// A program by name in $PATH; empty when it is not installed.
QString findProgram(const QString& name);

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
    testsupport::SessionBusServer server_;
    QString address_;
    QString connectionName_;
    QString failure_;
    std::unique_ptr<QDBusConnection> connection_;
};

}  // namespace e2e
