#pragma once
// A test fixture with its own Xvfb display (640 x 400) and session bus, scratch HOME and system
// root, and a notification center on that bus that records what the engine posts. Skips when Xvfb
// or dbus-daemon is missing.
#include "tests/e2e/EngineProcess.h"
#include "tests/e2e/PrivateSession.h"
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/OwnServers.h"

#include "platform/gui/DistributedNotificationCenter.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace e2e {

class PrivateSessionTest : public ::testing::Test {
protected:
    static constexpr int kScreenWidth = 640;
    static constexpr int kScreenHeight = 400;

    void SetUp() override;

    // The engine's environment on the private display and bus.
    EngineEnvironment engineEnvironment() const;

    // Starts recording the notifications called `name`.
    void observe(const QString& name);
    // The objects of the recorded notifications called `name`, in order of arrival.
    std::vector<QString> received(const QString& name) const;
    // Waits (turning the event loop) until `count` notifications called `name` arrived.
    bool waitForNotifications(const QString& name, std::size_t count,
                              int timeoutMilliseconds = kChildDeadlineMilliseconds);
    // The unified log of the scratch home, which the engine and the app write to.
    static std::string unifiedLog();

    testsupport::ScratchEnvironment scratch_;
    std::unique_ptr<testsupport::XvfbServer> display_;
    std::unique_ptr<PrivateBus> bus_;

private:
    std::unique_ptr<platform::DistributedNotificationCenter> center_;
    QObject observerOwner_;
    std::vector<std::pair<QString, QString>> notifications_;
};

}  // namespace e2e
