// The full-screen run's supervisor and the daemon run without Qt: the process the test started
// becomes ScreenSaverEngineSupervisor, which maps no Qt library at all, while the saver host it
// starts is the bundle's ScreenSaverEngine, with the GUI libraries it draws with.
#include "tests/e2e/EngineRunTest.h"

#include "app/system/SystemIdle.h"

#include <QFile>

namespace {

using namespace e2e;

QString mapsOf(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
}

// The first child of the process (the saver host); 0 when it has none.
qint64 firstChildOf(qint64 pid) {
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (!children.open(QIODevice::ReadOnly)) return 0;
    return QString::fromLatin1(children.readAll()).section(QLatin1Char(' '), 0, 0).toLongLong();
}

struct LeanCase {
    const char* name;
    QStringList arguments;
};

void PrintTo(const LeanCase& leanCase, std::ostream* out) { *out << leanCase.name; }

class EngineLeanSupervisor : public EngineRunTest, public ::testing::WithParamInterface<LeanCase> {};

TEST_P(EngineLeanSupervisor, MapsNoQtLibraryWhileItsHostMapsTheGuiOnes) {
    ASSERT_TRUE(SystemIdle::set(1));
    EngineProcess engine(engineEnvironment());
    engine.start(QStringList{EngineProcess::fixtureBundle(QStringLiteral("Normal.effect"))} + GetParam().arguments);
    ASSERT_TRUE(waitForNotifications(kDidStart, 1)) << engine.errorOutput().toStdString();

    const QString supervisor = mapsOf(engine.processId());
    EXPECT_TRUE(supervisor.contains(QStringLiteral("/ScreenSaverEngineSupervisor\n")));
    EXPECT_FALSE(supervisor.contains(QStringLiteral("libQt6")));
    const QString host = mapsOf(firstChildOf(engine.processId()));
    EXPECT_TRUE(host.contains(QStringLiteral("/ScreenSaverEngine\n")));
    EXPECT_TRUE(host.contains(QStringLiteral("libQt6Gui")));

    x_->pressKey(kKeycodeA);
    ASSERT_TRUE(waitForNotifications(kDidStop, 1)) << engine.errorOutput().toStdString();
    engine.terminate();
    EXPECT_EQ(engine.waitForExit(), 0) << engine.errorOutput().toStdString();
}

INSTANTIATE_TEST_SUITE_P(DirectAndDaemon, EngineLeanSupervisor,
                         ::testing::Values(LeanCase{"DirectRun", {}}, LeanCase{"Daemon", {QStringLiteral("--daemon")}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
