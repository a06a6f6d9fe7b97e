// The host repaints only what a frame of its effect changed: for each sample effect, over the
// backdrop and under the grade and the logo, a picture kept up to date by repainting only the
// regions that Qt painted after each tick matches, pixel for pixel, a full repaint of the same
// state; and each frame's region stays smaller than the screen.
#include "saver/host/NorvaSaverView.h"

#include "platform/core/Clock.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "tests/saver_host/RecorderFixture.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <memory>

namespace {

using platform::View;

// A picture with a different colour at every pixel, so a misplaced copy shows.
void writeGradientCard(const std::string& path) {
    platform::Files::createFolders(platform::Paths::parent(path));
    QImage picture(160, 90, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixelColor(x, y, QColor(x, y * 2, (x + y) % 256));
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "JPG"));
}

// "none", or where the first pixel differs and how many do.
std::string firstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "the sizes differ";
    int count = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0) first = QPoint(x, y);
    if (count == 0) return "none";
    return std::to_string(count) + " pixels, the first at " + std::to_string(first.x()) + "," + std::to_string(first.y());
}

// Collects the regions of the paint events a widget receives.
class PaintJournal : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// Small enough to compare quickly, large enough for every part to move on each frame.
const QSize kScreen(480, 270);
// Pulse's rings are spaced 18 frames apart: one of them reaches the edge and starts again.
constexpr int kFrames = 20;

struct EffectCase {
    const char* bundle;
    const char* identifier;
    // Of the screen that one frame may repaint. On a screen this small the grid rows are coarse:
    // Pulse's five rings cross nearly every row on both sides of their holes.
    double largestShare;
};

class RegionRepaintTest : public ::testing::TestWithParam<EffectCase> {
protected:
    RegionRepaintTest() {
        writeGradientCard(saverhost::primaryTestCard(scratch.root() + "/desktops"));
        saverhost::installInUserFolder(testsupport::buildDir() + "/effects/" + GetParam().bundle);
        QImage logo(40, 20, QImage::Format_ARGB32);
        logo.fill(QColor(255, 255, 255, 200));
        platform::Files::createFolders(scratch.sharedFolder());
        EXPECT_TRUE(logo.save(QString::fromStdString(scratch.sharedFolder() + "/custom-logo.png")));
        testsupport::writeFile(scratch.sharedFolder() + "/settings.json",
                               R"({"dim": 30, "tintEnabled": true, "tintStrength": 40, "logoMode": "custom",)"
                               R"( "logoCorner": "tl", "logoSize": 20, "pulseRings": 5, "driftCount": 20})");
    }

    testsupport::ScratchEnvironment scratch;
    platform::Env::ScopedOverride testCards{"NORVA_TEST_DESKTOP_DIR", scratch.root() + "/desktops"};
    platform::Env::ScopedOverride chosenEffect{"NORVA_EFFECT", std::string(GetParam().identifier)};
    platform::FakeClock clock;
};

TEST_P(RegionRepaintTest, RepaintingTheChangedRegionsGivesTheFullRepaintAtEveryFrame) {
    QWidget window;
    window.resize(kScreen);
    auto* host = new NorvaSaverView(QRectF(QPointF(0, 0), kScreen), false);
    host->setParent(&window);
    window.show();
    host->startAnimation();
    ASSERT_EQ(host->subviews().size(), 4u) << "backdrop, effect, grade and logo";
    View* effect = host->subviews()[1];
    PaintJournal journal;
    effect->installEventFilter(&journal);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !journal.painted.isEmpty(); })) << "never painted";
    clock.advance(1);  // the layouts that place the logo and set the scale
    testsupport::waitUntil([] { return false; }, 50);

    QImage kept = window.grab().toImage();
    const double screen = double(kScreen.width()) * kScreen.height();
    for (int frame = 1; frame <= kFrames; ++frame) {
        journal.painted = QRegion();
        host->animateOneFrame();
        testsupport::waitUntil([&] { return !journal.painted.isEmpty(); }, 1000);
        const QRegion painted = journal.painted;
        double area = 0;
        for (const QRect& rect : painted) area += double(rect.width()) * rect.height();
        EXPECT_LE(area / screen, GetParam().largestShare) << "frame " << frame;

        {
            QPainter onKept(&kept);
            // render() puts the region's top left corner at the offset given.
            window.render(&onKept, painted.boundingRect().topLeft(), painted);
        }
        const QImage full = window.grab().toImage();
        ASSERT_EQ(firstDifference(kept.convertToFormat(QImage::Format_RGB32), full.convertToFormat(QImage::Format_RGB32)),
                  "none")
            << GetParam().bundle << " frame " << frame << ": a change outside the repainted region "
            << painted.boundingRect().x() << "," << painted.boundingRect().y() << " "
            << painted.boundingRect().width() << "x" << painted.boundingRect().height();
        kept = full;
    }
}

INSTANTIATE_TEST_SUITE_P(SampleEffects, RegionRepaintTest,
                         ::testing::Values(EffectCase{"Drift.effect", "com.norvaworks.savers.effect.drift", 0.45},
                                           EffectCase{"Pulse.effect", "com.norvaworks.savers.effect.pulse", 0.8},
                                           EffectCase{"Rain.effect", "com.norvaworks.savers.effect.rain", 0.45}),
                         [](const auto& info) {
                             const std::string bundle = info.param.bundle;
                             return bundle.substr(0, bundle.find('.'));
                         });

}  // namespace
