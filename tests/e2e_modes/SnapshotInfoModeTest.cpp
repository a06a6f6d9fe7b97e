// "--snapshot-info" against the built app: three configuration lines from an X display, and no
// capture at all on the offscreen platform.
#include "tests/e2e_modes/AppRun.h"
#include "tests/support/OwnServers.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using e2emodes::AppMachine;
using e2emodes::AppResult;

namespace {

TEST(SnapshotInfoMode, AnXDisplayIsReportedInThreeConfigurations) {
    testsupport::XvfbServer display("640x400");
    ASSERT_TRUE(display.isRunning()) << display.failure();
    AppMachine machine;
    machine.display = QString::fromStdString(display.name());
    const AppResult run = machine.run({"--snapshot-info"});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    const QStringList lines = run.lines();
    ASSERT_EQ(lines.size(), 3) << run.output.toStdString();
    const char* const names[] = {"default \\(what the helper uses\\): image cs=\\?",
                                 "kCGColorSpaceSRGB: image cs=kCGColorSpaceSRGB",
                                 "kCGColorSpaceDisplayP3: image cs=kCGColorSpaceDisplayP3"};
    QString means[3];
    for (int i = 0; i < 3; ++i) {
        const QRegularExpression line(QStringLiteral("^config %1 bpc=8 float=false (mean sRGB R \\d+\\.\\d G \\d+\\.\\d B \\d+\\.\\d)$")
                                          .arg(QString::fromLatin1(names[i])));
        const auto match = line.match(lines[i]);
        ASSERT_TRUE(match.hasMatch()) << lines[i].toStdString();
        means[i] = match.captured(1);
    }
    // One still: the same colour whatever space it was converted to.
    EXPECT_EQ(means[0], means[1]);
}

TEST(SnapshotInfoMode, OffscreenThereIsNoCaptureAccess) {
    AppMachine machine;
    const AppResult run = machine.run({"--snapshot-info"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "no capture access\n");
}

}  // namespace
