// The session's daemon, started by hand on a display, bus, home and system root of the test's own,
// lives through the Dock restart that a hot-corner edit in the settings window's model makes: the
// same process runs on, re-reads the settings at once, and the corner just set to "Start screen
// saver" starts the saver.
#include "tests/e2e/EngineRunTest.h"

#include "app/system/GlobalStartModel.h"
#include "app/system/SystemIdle.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/system/SystemAgents.h"

#include <memory>
#include <optional>
#include <string>

namespace {

using namespace e2e;

class DaemonRestart : public EngineRunTest {
protected:
    void SetUp() override {
        EngineRunTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The registry of stand-ins the daemon registers in: its runtime folder (EngineProcess).
        runtime_ = std::make_unique<platform::Env::ScopedOverride>("XDG_RUNTIME_DIR", scratch_.home() + "/.runtime");
    }

    std::string unifiedLog() const { return platform::Files::readBounded(platform::LogFile::path()).value_or(""); }
    bool waitForLogLine(const std::string& needle, int timeoutMilliseconds = 10000) const {
        return waitUntil([&] { return unifiedLog().find(needle) != std::string::npos; }, timeoutMilliseconds);
    }

    // The pid the "Dock" registration names; empty when there is none.
    std::string registeredDock() const {
        const auto folder = platform::SystemAgents::registryFolder();
        const auto record = folder ? platform::Files::readBounded(*folder + "/Dock.pid") : std::nullopt;
        return record ? record->substr(0, record->find('\n')) : std::string();
    }

    std::unique_ptr<platform::Env::ScopedOverride> runtime_;
};

TEST_F(DaemonRestart, ACornerEditRestartsTheDaemonInPlaceAndTheNewCornerStartsTheSaver) {
    ASSERT_TRUE(SystemIdle::set(0));
    EngineProcess daemon(engineEnvironment());
    daemon.start({EngineProcess::fixtureBundle(QStringLiteral("Normal.effect")), QStringLiteral("--daemon")});
    ASSERT_TRUE(waitUntil([&] { return !registeredDock().empty(); }, 10000)) << daemon.errorOutput().toStdString();
    const std::string pid = registeredDock();

    GlobalStartModel model;
    model.setCorner(HotCorner::tl, HotCorners::startSaver);
    ASSERT_TRUE(waitForLogLine("killall Dock exit=0")) << unifiedLog();
    ASSERT_TRUE(waitForLogLine("daemon restarted: reading the settings again")) << unifiedLog();
    EXPECT_TRUE(waitUntil([&] { return !model.applying(); }, 10000));
    EXPECT_TRUE(daemon.isRunning()) << daemon.errorOutput().toStdString();
    EXPECT_EQ(registeredDock(), pid);
    EXPECT_TRUE(received(kDidStart).empty());

    x_->movePointer(0, 0);
    ASSERT_TRUE(waitForNotifications(kDidStart, 1, 10000)) << daemon.errorOutput().toStdString() << unifiedLog();
    pause(700);  // past the grace time after showing
    x_->pressKey(kKeycodeA);
    ASSERT_TRUE(waitForNotifications(kDidStop, 1));
    EXPECT_TRUE(daemon.isRunning());
    daemon.terminate();
    EXPECT_EQ(daemon.waitForExit(5000), 0) << daemon.errorOutput().toStdString();
    EXPECT_EQ(registeredDock(), "") << "the daemon takes its registration along when it ends";
}

}  // namespace
