// "--diagnostics", "--menu-selftest" and "--preview-selftest" against the built app.
#include "tests/e2e_modes/AppRun.h"
#include "tests/support/OwnServers.h"

#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRegularExpression>

using e2emodes::AppMachine;
using e2emodes::AppResult;

namespace {

const QString kPulse = QStringLiteral("com.norvaworks.savers.effect.pulse");

TEST(SelfTestModes, DiagnosticsPrintTheReport) {
    AppMachine machine;
    const AppResult run = machine.run({"--diagnostics"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.output.startsWith("Lumora diagnostics")) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("\nSelected screen saver: ")) << run.output.toStdString();
    EXPECT_TRUE(run.output.endsWith("\n"));
    EXPECT_FALSE(run.output.endsWith("\n\n\n"));
}

TEST(SelfTestModes, TheMenuSelfTestPerformsTheItemAndPrintsTheEffect) {
    AppMachine machine;
    machine.installEffect("Pulse");

    const AppResult pulse = machine.run({"--menu-selftest", "Pulse"});
    EXPECT_EQ(pulse.status, 0) << pulse.errors.toStdString();
    EXPECT_EQ(pulse.output, "effect now: " + kPulse + "\n");
    EXPECT_NE(testsupport::readFile(machine.settingsFile()).find("\"effect\": \"" + kPulse.toStdString() + "\""),
              std::string::npos)
        << testsupport::readFile(machine.settingsFile());

    const AppResult shuffle = machine.run({"--menu-selftest", "Shuffle All"});
    EXPECT_EQ(shuffle.status, 0);
    EXPECT_EQ(shuffle.output, "effect now: shuffle\n");

    const AppResult missing = machine.run({"--menu-selftest", "Pulse!"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.output, "FAIL: no menu item Pulse!\n");
}

// On a display of its own: the preview's windows take the keyboard and the whole screen.
TEST(SelfTestModes, ThePreviewSelfTestShowsPhotographsAndEndsTheEffectByAKey) {
    testsupport::XvfbServer display("640x400");
    ASSERT_TRUE(display.isRunning()) << display.failure();
    AppMachine machine;
    machine.display = QString::fromStdString(display.name());
    machine.installEffect("Pulse");
    const std::string picture = machine.scratch().root() + "/preview.png";

    const std::vector<AppResult> runs = e2emodes::runTogether(
        machine, {{"--preview-selftest", kPulse, "0.5", QString::fromStdString(picture)},
                  {"--preview-selftest", "com.norvaworks.savers.effect.nothing", "0.5"}});

    EXPECT_EQ(runs[0].status, 0) << runs[0].errors.toStdString();
    EXPECT_TRUE(QRegularExpression("^WINDOW [1-9][0-9]*\nPREVIEW ENDED by key\n$").match(runs[0].output).hasMatch())
        << runs[0].output.toStdString();
    const QImage shot(QString::fromStdString(picture));
    ASSERT_EQ(shot.size(), QSize(640, 400));
    const QColor centre = shot.pixelColor(320, 200);  // the Pulse disc
    EXPECT_GT(centre.red(), 150) << centre.name().toStdString();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::black));

    EXPECT_EQ(runs[1].status, 1);
    EXPECT_EQ(runs[1].output, "FAIL: no such effect\n");

    // A negative wait sends the key at once; the watchdog still allows 3 s after it.
    const AppResult atOnce = machine.run({"--preview-selftest", kPulse, "-5"});
    EXPECT_EQ(atOnce.status, 0) << atOnce.errors.toStdString();
    EXPECT_TRUE(atOnce.output.endsWith("\nPREVIEW ENDED by key\n")) << atOnce.output.toStdString();
}

}  // namespace
