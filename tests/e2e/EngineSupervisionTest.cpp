// A full-screen run is a supervisor and a saver host process: whatever the saver does, input ends
// the run, its windows go, "didstop" is posted and the bus name is released; the exit status tells
// a clean end (0) from a host that crashed or hung (3). A second direct run while one goes starts
// nothing.
#include "tests/e2e/EngineRunTest.h"

#include "platform/capture/ScreenSaverEngineStatus.h"
#include "platform/core/Env.h"
#include "platform/system/SystemAgents.h"

#include <QElapsedTimer>

namespace {

using namespace e2e;

constexpr int kHostFailed = 3;

class EngineSupervision : public e2e::EngineRunTest {
protected:
    bool windowsShown() { return x_->mappedTopLevelWindows() > 0; }

    void expectRunOver() {
        EXPECT_EQ(x_->mappedTopLevelWindows(), 0);
        EXPECT_TRUE(waitForNotifications(kDidStop, 1)) << "no didstop";
        EXPECT_EQ(received(kDidStop).size(), 1u);
        EXPECT_FALSE(bus_->nameHasOwner(kEngineBusName));
    }
};

TEST_F(EngineSupervision, ASpinningSaverIsKilledWithinASecondOfTheKey) {
    e2e::EngineProcess engine(engineEnvironment());
    engine.start({e2e::EngineProcess::fixtureBundle(QStringLiteral("Spinning.effect"))});
    ASSERT_TRUE(waitForNotifications(kDidStart, 1)) << engine.errorOutput().toStdString();
    ASSERT_TRUE(e2e::waitUntil([&] { return windowsShown(); }, kChildDeadlineMilliseconds));
    // Its first frame (a thirtieth of a second after didstart) never returns.
    e2e::waitUntil([] { return false; }, 500);

    QElapsedTimer sinceKey;
    sinceKey.start();
    x_->pressKey(kKeycodeA);
    EXPECT_EQ(engine.waitForExit(), kHostFailed) << engine.errorOutput().toStdString();
    EXPECT_LT(sinceKey.elapsed(), 1800);
    expectRunOver();
    EXPECT_TRUE(engine.errorOutput().contains("did not end when asked")) << engine.errorOutput().toStdString();
}

TEST_F(EngineSupervision, ASpinningSaverAloneIsEndedWhenItsFramesStop) {
    e2e::EngineProcess engine(engineEnvironment());
    engine.start({e2e::EngineProcess::fixtureBundle(QStringLiteral("Spinning.effect"))});
    ASSERT_TRUE(waitForNotifications(kDidStart, 1)) << engine.errorOutput().toStdString();
    EXPECT_EQ(engine.waitForExit(), kHostFailed) << engine.errorOutput().toStdString();
    expectRunOver();
    EXPECT_TRUE(engine.errorOutput().contains("drew no frame for two seconds")) << engine.errorOutput().toStdString();
}

// Its run ends well; only the teardown of its process would take seconds, which the host skips.
TEST_F(EngineSupervision, AHostSlowToTearDownStillEndsTheRunCleanly) {
    e2e::EngineProcess engine(engineEnvironment());
    engine.start({e2e::EngineProcess::fixtureBundle(QStringLiteral("SlowTeardown.effect"))});
    ASSERT_TRUE(waitForNotifications(kDidStart, 1)) << engine.errorOutput().toStdString();

    x_->pressKey(kKeycodeA);
    EXPECT_EQ(engine.waitForExit(), 0) << engine.errorOutput().toStdString() << unifiedLog();
    expectRunOver();
    EXPECT_FALSE(engine.errorOutput().contains("did not end when asked")) << engine.errorOutput().toStdString();
}

// Crashes before "didstart" (in startAnimation) and after it (at the fifth frame): either way the
// windows had come up, so "didstop" is posted.
class EngineCrash : public EngineSupervision, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(EngineCrash, ACrashingSaverEndsTheRunWithDidStop) {
    const auto [bundle, startsFirst] = GetParam();
    e2e::EngineProcess engine(engineEnvironment());
    engine.start({e2e::EngineProcess::fixtureBundle(QString::fromLatin1(bundle))});
    EXPECT_EQ(engine.waitForExit(), kHostFailed) << engine.errorOutput().toStdString();
    EXPECT_TRUE(engine.errorOutput().contains("the saver host crashed")) << engine.errorOutput().toStdString();
    expectRunOver();
    EXPECT_EQ(received(kDidStart).size(), startsFirst ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(InStartAndAtTheFifthFrame, EngineCrash,
                         ::testing::Values(std::make_pair("CrashAtStart.effect", false),
                                           std::make_pair("CrashAtFifth.effect", true)));

TEST_F(EngineSupervision, ARestartOfTheSaverHostEndsTheRunCleanly) {
    e2e::EngineProcess engine(engineEnvironment());
    engine.start({e2e::EngineProcess::fixtureBundle(QStringLiteral("Normal.effect"))});
    ASSERT_TRUE(waitForNotifications(kDidStart, 1)) << engine.errorOutput().toStdString();

    // The engine's registry: its XDG_RUNTIME_DIR.
    const platform::Env::ScopedOverride runtime("XDG_RUNTIME_DIR", scratch_.home() + "/.runtime");
    EXPECT_TRUE(platform::SystemAgents::restart("legacyScreenSaver"));
    EXPECT_EQ(engine.waitForExit(), 0) << engine.errorOutput().toStdString();
    expectRunOver();
}

TEST_F(EngineSupervision, ADirectStartWhileARunGoesStartsNothing) {
    e2e::EngineProcess first(engineEnvironment());
    first.start({e2e::EngineProcess::fixtureBundle(QStringLiteral("Normal.effect"))});
    ASSERT_TRUE(waitForNotifications(kDidStart, 1)) << first.errorOutput().toStdString();

    e2e::EngineProcess second(engineEnvironment());
    EXPECT_EQ(second.run({e2e::EngineProcess::fixtureBundle(QStringLiteral("Normal.effect"))}), 0);
    EXPECT_TRUE(second.errorOutput().contains("already going")) << second.errorOutput().toStdString();
    EXPECT_EQ(received(kDidStart).size(), 1u);
    ASSERT_TRUE(first.isRunning());

    x_->pressKey(kKeycodeA);
    EXPECT_EQ(first.waitForExit(), 0) << first.errorOutput().toStdString();
    expectRunOver();
}

}  // namespace
