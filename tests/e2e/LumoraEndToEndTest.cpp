// Lumora.saver under the engine on an X display, rendered headless: the frame shows the desktop
// picture dimmed by the grade, the chosen sample effect, and the maker's logo in the chosen corner;
// a second process (this test, on the same bus) receives the effect's start notification. In a
// preview the same settings post nothing.
#include "tests/e2e/PrivateSessionTest.h"
#include "tests/e2e/XDisplayTools.h"

#include "platform/core/Files.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <cmath>

namespace {

const QString kEffectStarted = QStringLiteral("com.norvaworks.savers.effectStarted");
const QString kDidStart = QStringLiteral("com.apple.screensaver.didstart");

// The desktop picture, the dim amount and the Pulse effect's disc colour ("teal").
const QColor kDesktop(180, 60, 60);
constexpr double kDim = 0.40;
const QColor kPulseTeal(20, 200, 190);

const char* kEndToEndSettings = R"({
  "effect": "com.norvaworks.savers.effect.pulse",
  "pulseColor": "teal",
  "pulseRings": 1,
  "dim": 40,
  "logoMode": "zindle",
  "logoCorner": "tl",
  "logoSize": 20,
  "logoOpacity": 100,
  "snapshotOnLeftShift": true
})";

QColor dimmed(const QColor& colour) {
    return QColor::fromRgbF(colour.redF() * (1 - kDim), colour.greenF() * (1 - kDim), colour.blueF() * (1 - kDim));
}

::testing::AssertionResult near(const QColor& actual, const QColor& expected, int tolerance) {
    if (std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance &&
        std::abs(actual.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual.name().toStdString() << ", expected about "
                                         << expected.name().toStdString();
}

// Pixels in `area` that are far brighter than anything the dimmed desktop or the effect shows.
int brightPixels(const QImage& frame, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = frame.pixelColor(x, y);
            if (std::min({colour.red(), colour.green(), colour.blue()}) > 180) ++count;
        }
    return count;
}

class LumoraEndToEnd : public e2e::PrivateSessionTest {
protected:
    void SetUp() override {
        PrivateSessionTest::SetUp();
        if (IsSkipped()) return;
        if (!platform::Files::isFolder(e2e::EngineProcess::lumoraSaver().toStdString()))
            GTEST_SKIP() << "Lumora.saver is not built";
        e2e::XDisplayTools x(display_->name());
        ASSERT_TRUE(x.isOpen());
        const std::vector<std::uint32_t> outputs = x.activeOutputIDs();
        ASSERT_EQ(outputs.size(), 1u);
        displayID_ = outputs.front();

        testsupport::writeFile(scratch_.sharedFolder() + "/settings.json", kEndToEndSettings);
        desktopDir_ = scratch_.root() + "/desktops";
        ASSERT_TRUE(platform::Files::createFolders(desktopDir_));
        QImage desktop(320, 200, QImage::Format_RGB32);
        desktop.fill(kDesktop);
        ASSERT_TRUE(desktop.save(QString::fromStdString(desktopDir_ + "/" + std::to_string(displayID_) + ".jpg"), "JPG", 95));
        observe(kEffectStarted);
        observe(kDidStart);
    }

    e2e::EngineEnvironment environment() const {
        e2e::EngineEnvironment environment = engineEnvironment();
        environment.testDesktopDir = QString::fromStdString(desktopDir_);
        return environment;
    }

    std::uint32_t displayID_ = 0;
    std::string desktopDir_;
};

TEST_F(LumoraEndToEnd, TheFrameShowsBackdropEffectDimAndLogoAndTheStartIsAnnounced) {
    const std::string output = scratch_.root() + "/frames";
    e2e::EngineProcess engine(environment());
    ASSERT_EQ(engine.run({e2e::EngineProcess::lumoraSaver(), "--frames", "2", "--output", QString::fromStdString(output)}),
              0)
        << engine.errorOutput().toStdString();

    const std::string id = std::to_string(displayID_);
    EXPECT_EQ(platform::Files::listFolder(output), (std::vector<std::string>{id + "-1.png", id + "-2.png"}));
    const QImage frame(QString::fromStdString(output + "/" + id + "-2.png"));
    ASSERT_EQ(frame.size(), QSize(kScreenWidth, kScreenHeight));

    // The desktop picture, darkened by the dim overlay, away from the effect and the logo.
    EXPECT_TRUE(near(frame.pixelColor(160, 300), dimmed(kDesktop), 8));
    EXPECT_TRUE(near(frame.pixelColor(600, 380), dimmed(kDesktop), 8));
    // The Pulse disc at the centre, under the same dim.
    EXPECT_TRUE(near(frame.pixelColor(kScreenWidth / 2, kScreenHeight / 2), dimmed(kPulseTeal), 8));
    // The logo, above the dim: 20 % of 400 = 80 points high, 11.2 points (2.8 %) from the top left.
    const QRect logo(11, 11, 81, 81);
    EXPECT_GT(brightPixels(frame, logo), 300);
    EXPECT_EQ(brightPixels(frame, logo.translated(kScreenWidth - 11 - 81 - 11, 0)), 0);  // top right
    EXPECT_EQ(brightPixels(frame, logo.translated(0, kScreenHeight - 11 - 81 - 11)), 0);  // bottom left
    EXPECT_EQ(brightPixels(frame, QRect(logo.right() + 10, 0, 100, 100)), 0);

    ASSERT_TRUE(waitForNotifications(kEffectStarted, 1));
    EXPECT_EQ(received(kEffectStarted), std::vector<QString>{QString::fromStdString(id) + "\tPulse"});
    EXPECT_EQ(received(kDidStart).size(), 1u);
}

TEST_F(LumoraEndToEnd, APreviewAnnouncesNothing) {
    e2e::EngineProcess engine(environment());
    engine.start({e2e::EngineProcess::lumoraSaver(), "--preview", "480x300"});
    // Up: its window shows, and SIGTERM is its own to answer (before, SIGTERM's default kills it).
    e2e::XDisplayTools x(display_->name());
    EXPECT_TRUE(e2e::waitUntil([&] { return x.mappedTopLevelWindows() == 1 && engine.catchesTermination(); },
                               e2e::kChildDeadlineMilliseconds));
    ASSERT_TRUE(engine.isRunning()) << engine.errorOutput().toStdString();
    engine.terminate();
    EXPECT_EQ(engine.waitForExit(), 0) << engine.errorOutput().toStdString();
    e2e::waitUntil([] { return false; }, 300);
    EXPECT_TRUE(received(kEffectStarted).empty());
    EXPECT_TRUE(received(kDidStart).empty());
}

}  // namespace
