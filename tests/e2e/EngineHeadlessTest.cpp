// Headless runs under the offscreen platform (no display at all): N frames per screen, each screen's
// own size or the one asked for, named "<display id>-<frame>.png", and a pacing report.
#include "tests/e2e/EngineProcess.h"
#include "tests/support/ScratchEnvironment.h"

#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

const QColor kFixtureColour(40, 160, 220);

class EngineHeadless : public ::testing::Test {
protected:
    // Two offscreen screens: 1 is 320 x 200, 2 is 200 x 150.
    QString twoScreens() {
        const std::string config = scratch_.root() + "/screens.json";
        testsupport::writeFile(config, R"({"screens": [
            {"name": "one", "x": 0, "y": 0, "width": 320, "height": 200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
            {"name": "two", "x": 320, "y": 0, "width": 200, "height": 150, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        return QStringLiteral("offscreen:configfile=") + QString::fromStdString(config);
    }

    std::string output() const { return scratch_.root() + "/frames"; }

    testsupport::ScratchEnvironment scratch_;
};

TEST_F(EngineHeadless, RendersEveryFrameOfEveryScreenAtItsOwnSize) {
    e2e::EngineProcess engine(e2e::withoutDisplay(scratch_.home(), scratch_.systemRoot(), twoScreens()));
    ASSERT_EQ(engine.run({e2e::EngineProcess::fixtureBundle("Normal.effect"), "--frames", "3", "--output",
                          QString::fromStdString(output())}),
              0)
        << engine.errorOutput().toStdString();

    EXPECT_EQ(platform::Files::listFolder(output()),
              (std::vector<std::string>{"1-1.png", "1-2.png", "1-3.png", "2-1.png", "2-2.png", "2-3.png"}));
    for (const auto& [file, size] : {std::pair{"1-3.png", QSize(320, 200)}, std::pair{"2-3.png", QSize(200, 150)}}) {
        const QImage frame(QString::fromStdString(output() + "/" + file));
        EXPECT_EQ(frame.size(), size) << file;
        EXPECT_EQ(frame.pixelColor(size.width() / 2, size.height() / 2), kFixtureColour) << file;
    }
}

TEST_F(EngineHeadless, RendersAtTheAskedSizeAndReportsThePacing) {
    const std::string report = scratch_.root() + "/pacing.txt";
    e2e::EngineProcess engine(e2e::withoutDisplay(scratch_.home(), scratch_.systemRoot(), twoScreens()));
    ASSERT_EQ(engine.run({e2e::EngineProcess::fixtureBundle("Normal.effect"), "--frames", "4", "--output",
                          QString::fromStdString(output()), "--size", "64x48", "--pacing-report",
                          QString::fromStdString(report)}),
              0)
        << engine.errorOutput().toStdString();

    EXPECT_EQ(QImage(QString::fromStdString(output() + "/1-4.png")).size(), QSize(64, 48));
    EXPECT_EQ(QImage(QString::fromStdString(output() + "/2-4.png")).size(), QSize(64, 48));
    const std::string text = testsupport::readFile(report);
    EXPECT_NE(text.find("\nintervals 6\n"), std::string::npos) << text;  // 3 per screen
}

TEST_F(EngineHeadless, AnOutputFolderThatCannotBeMadeIsABadArgument) {
    testsupport::writeFile(scratch_.root() + "/taken", "a file, not a folder");
    e2e::EngineProcess engine(e2e::withoutDisplay(scratch_.home(), scratch_.systemRoot(), "offscreen"));
    EXPECT_EQ(engine.run({e2e::EngineProcess::fixtureBundle("Normal.effect"), "--frames", "1", "--output",
                          QString::fromStdString(scratch_.root() + "/taken/frames")}),
              2);
    EXPECT_TRUE(engine.errorOutput().contains("cannot create the output folder")) << engine.errorOutput().toStdString();
}

}  // namespace
