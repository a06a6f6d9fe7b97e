// The host view's run: the settle wait, the generation check, the debounced rebuild with its 1 %
// aspect rule, and the order of its subviews. Time runs on the fake clock; the effect is the
// Recorder fixture, installed in the user's effect folder.
#include "saver/host/NorvaSaverView.h"
#include "saver/host/RebuildRule.h"
#include "shared/NorvaWatermark.h"

#include "platform/core/Clock.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/gui/Layer.h"
#include "platform/gui/LayerHost.h"
#include "platform/gui/Screens.h"
#include "platform/saver/Bundle.h"
#include "tests/saver_host/RecorderFixture.h"
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/ChildTest.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using platform::View;
using saverhost::clearRecorder;
using saverhost::hostFixture;
using saverhost::installInUserFolder;
using saverhost::recorderMessages;

// "host: display <id>" for a view on the primary screen, with the platform's display id (1 under
// offscreen, the RandR output id under X11).
std::string primaryDisplayLine() { return "host: display " + std::to_string(saverhost::primaryDisplayID()); }

void writeTestCard(const std::string& path) {
    platform::Files::createFolders(platform::Paths::parent(path));
    QImage picture(64, 40, QImage::Format_RGB32);
    picture.fill(QColor(90, 110, 130));
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "JPG"));
}

View* effectView(const View& host) {
    return saverhost::namedSubview(host, "recorder");
}

int effectViewCount(const View& host) {
    const auto views = host.subviews();
    return int(std::count_if(views.begin(), views.end(), [](View* v) { return v->objectName() == "recorder"; }));
}

class NorvaSaverViewTest : public ::testing::Test {
protected:
    NorvaSaverViewTest() {
        writeTestCard(saverhost::primaryTestCard(scratch.root() + "/desktops"));
        installInUserFolder(hostFixture("Recorder.effect"));
        clearRecorder();
    }

    // A host of the given size inside a window (not shown), or on its own.
    NorvaSaverView* makeHost(QSizeF size, bool inWindow) {
        if (!inWindow) {
            looseHost = std::make_unique<NorvaSaverView>(QRectF(QPointF(0, 0), size), false);
            return looseHost.get();
        }
        window = std::make_unique<QWidget>();
        window->resize(size.toSize());
        auto* host = new NorvaSaverView(QRectF(QPointF(0, 0), size), false);
        host->setParent(window.get());
        return host;
    }

    std::vector<std::string> linesStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& message : log.messages())
            if (message.rfind(prefix, 0) == 0) found.push_back(message);
        return found;
    }

    testsupport::ScratchEnvironment scratch;
    platform::Env::ScopedOverride testCards{"NORVA_TEST_DESKTOP_DIR", scratch.root() + "/desktops"};
    platform::Env::ScopedOverride noChosenEffect{"NORVA_EFFECT", std::nullopt};
    platform::FakeClock clock;
    platform::LogCapture log;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<NorvaSaverView> looseHost;
};

TEST_F(NorvaSaverViewTest, AViewAlreadyInAWindowWithAUsableSizeBuildsAtOnce) {
    NorvaSaverView* host = makeHost({1920, 1080}, true);
    host->startAnimation();

    ASSERT_NE(effectView(*host), nullptr);
    EXPECT_EQ(recorderMessages(), "init 1920x1080,startAnimation");
    const auto builds = linesStartingWith("host: display ");
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_EQ(builds[0].rfind(primaryDisplayLine() + " view 1920x1080 window {{", 0), 0u) << builds[0];
    EXPECT_TRUE(builds[0].ends_with("}} windowScreen false")) << builds[0];
}

TEST_F(NorvaSaverViewTest, AViewWithoutAWindowBuildsAtTheThirtyEighthPoll) {
    NorvaSaverView* host = makeHost({1920, 1080}, false);
    host->startAnimation();
    EXPECT_EQ(host->subviews().size(), 1u);  // the backdrop shows at once

    clock.advance(37 * NorvaSaverView::kSettlePollInterval + 0.001);  // 37 polls: 1.48 s waited
    EXPECT_EQ(effectView(*host), nullptr);
    clock.advance(NorvaSaverView::kSettlePollInterval);
    ASSERT_NE(effectView(*host), nullptr);
    EXPECT_EQ(linesStartingWith("host: display "),
              std::vector<std::string>{primaryDisplayLine() + " view 1920x1080 window none windowScreen false"});
}

TEST_F(NorvaSaverViewTest, AViewTooSmallToUseWaitsAsLongAsOneWithoutAWindow) {
    NorvaSaverView* host = makeHost({1, 1}, true);
    host->startAnimation();
    clock.advance(1.49);
    EXPECT_EQ(effectView(*host), nullptr);
    clock.advance(0.04);
    EXPECT_NE(effectView(*host), nullptr);
}

TEST_F(NorvaSaverViewTest, StoppingWhilePollsArePendingLoadsNothing) {
    NorvaSaverView* host = makeHost({1920, 1080}, false);
    host->startAnimation();
    clock.advance(0.5);
    host->stopAnimation();
    clock.advance(3);

    EXPECT_TRUE(host->subviews().empty());
    EXPECT_EQ(recorderMessages(), "");
    EXPECT_TRUE(linesStartingWith("host: display ").empty());
}

TEST_F(NorvaSaverViewTest, TwoStartsInARowBuildOnceWithOneEffectView) {
    NorvaSaverView* host = makeHost({1920, 1080}, false);
    host->startAnimation();
    clock.advance(0.2);
    host->startAnimation();
    clock.advance(1.4);
    EXPECT_EQ(effectView(*host), nullptr);  // the first run's polls died; the second waits its own 1.5 s
    clock.advance(0.2);

    EXPECT_EQ(effectViewCount(*host), 1);
    EXPECT_EQ(linesStartingWith("host: display ").size(), 1u);
}

TEST_F(NorvaSaverViewTest, EveryTickIsForwardedToTheEffectAndStopTearsItDown) {
    NorvaSaverView* host = makeHost({800, 500}, true);
    host->animateOneFrame();  // nothing to forward to yet
    host->startAnimation();
    View* effect = effectView(*host);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->autoresizingMask(), platform::ViewWidthSizable | platform::ViewHeightSizable);
    EXPECT_EQ(effect->frame(), QRectF(0, 0, 800, 500));

    host->animateOneFrame();
    host->animateOneFrame();
    host->stopAnimation();
    EXPECT_EQ(recorderMessages(),
              "init 800x500,startAnimation,animateOneFrame,animateOneFrame,stopAnimation,removeFromSuperview,destroyed");
    EXPECT_TRUE(host->subviews().empty());
}

TEST(RebuildRule, RebuildsOnAspectChangesAboveOnePercentAndOnKnownDisplayChanges) {
    struct Case {
        QSizeF bounds, built;
        std::uint32_t display, builtDisplay;
        bool rebuild;
    };
    const Case cases[] = {
        {{1680, 1050}, {1440, 900}, 1, 1, false},   // same 1.6 aspect
        {{1920, 1080}, {1440, 900}, 1, 1, true},    // 1.78 against 1.6
        {{1009, 1000}, {1000, 1000}, 1, 1, false},  // 0.9 %
        {{1011, 1000}, {1000, 1000}, 1, 1, true},
        {{1000, 1011}, {1000, 1000}, 1, 1, true},
        {{1.5, 900}, {1440, 900}, 1, 2, false},      // an unusable size never rebuilds
        {{1440, 900}, {0, 0}, 1, 1, true},           // never built at a usable size
        {{1440, 900}, {1440, 900}, 2, 1, true},      // another display
        {{1440, 900}, {1440, 900}, 0, 1, false},     // an unknown display is no change
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RebuildRule::needsRebuild(c.bounds, c.built, c.display, c.builtDisplay), c.rebuild)
            << c.bounds.width() << "x" << c.bounds.height() << " built " << c.built.width() << "x" << c.built.height()
            << " display " << c.display << "/" << c.builtDisplay;
    }
    EXPECT_EQ(RebuildRule::sizeReason({1920.9, 1080.2}), "size 1920x1080");
}

TEST_F(NorvaSaverViewTest, AResizeKeepingTheAspectRebuildsNothingAndAnotherAspectRebuildsAfterTheDebounce) {
    NorvaSaverView* host = makeHost({1440, 900}, true);
    host->startAnimation();
    QPointer<View> first = effectView(*host);
    ASSERT_TRUE(first);

    host->setFrameSize({1680, 1050});
    clock.advance(1);
    EXPECT_TRUE(linesStartingWith("host: rebuilding").empty());
    EXPECT_EQ(first->frame().size(), QSizeF(1680, 1050));  // the effect just follows the host

    host->setFrameSize({1920, 1080});
    clock.advance(NorvaSaverView::kRebuildDelay - 0.01);
    EXPECT_TRUE(first);
    clock.advance(0.02);
    EXPECT_EQ(linesStartingWith("host: rebuilding"),
              std::vector<std::string>{"host: rebuilding the effect (size 1920x1080)"});
    EXPECT_FALSE(first);
    ASSERT_NE(effectView(*host), nullptr);
    EXPECT_EQ(linesStartingWith("host: display ").back().rfind(primaryDisplayLine() + " view 1920x1080 ", 0), 0u);
}

TEST_F(NorvaSaverViewTest, SizeChangesWithinTheDebounceLeadToOneRebuildWithTheFirstReason) {
    NorvaSaverView* host = makeHost({1440, 900}, true);
    host->startAnimation();
    host->setFrameSize({1920, 1080});
    clock.advance(0.1);
    host->setFrameSize({1000, 1000});
    clock.advance(0.1);
    host->setFrameSize({1280, 720});
    clock.advance(1);

    EXPECT_EQ(linesStartingWith("host: rebuilding"),
              std::vector<std::string>{"host: rebuilding the effect (size 1920x1080)"});
    EXPECT_EQ(linesStartingWith("host: display ").back().rfind(primaryDisplayLine() + " view 1280x720 ", 0), 0u);
    EXPECT_EQ(effectViewCount(*host), 1);
}

TEST_F(NorvaSaverViewTest, ARebuildThatIsNoLongerNeededOrBelongsToAnEarlierRunDoesNothing) {
    NorvaSaverView* host = makeHost({1440, 900}, true);
    host->startAnimation();
    host->setFrameSize({1920, 1080});
    host->setFrameSize({1440, 900});  // back to the built aspect before the debounce ends
    clock.advance(1);
    EXPECT_TRUE(linesStartingWith("host: rebuilding").empty());

    host->setFrameSize({1920, 1080});
    host->stopAnimation();
    host->startAnimation();
    clock.advance(1);
    EXPECT_TRUE(linesStartingWith("host: rebuilding").empty());
    EXPECT_EQ(effectViewCount(*host), 1);
}

// The picture a backdrop view shows; null for any other view.
QImage backdropPicture(const View* view) {
    const platform::Layer* layer = platform::LayerHost::layerOf(view);
    return layer ? layer->contents() : QImage();
}

TEST_F(NorvaSaverViewTest, AfterARebuildTheSubviewsAreBackdropEffectGradeAndLogoFromBottomToTop) {
    QImage logo(40, 20, QImage::Format_ARGB32);
    logo.fill(Qt::white);
    platform::Files::createFolders(scratch.sharedFolder());
    ASSERT_TRUE(logo.save(QString::fromStdString(scratch.sharedFolder() + "/custom-logo.png")));
    testsupport::writeFile(scratch.sharedFolder() + "/settings.json", R"({"dim": 40, "logoMode": "custom"})");

    NorvaSaverView* host = makeHost({1440, 900}, true);
    host->startAnimation();
    host->setFrameSize({1920, 1080});
    clock.advance(1);
    ASSERT_EQ(linesStartingWith("host: rebuilding").size(), 1u);

    const std::vector<View*> views = host->subviews();
    ASSERT_EQ(views.size(), 4u);
    EXPECT_TRUE(linesStartingWith("backdrop: test card").size() >= 2u);
    // The backdrop shows the test card; the grade darkens what is under it; the logo is on top.
    const QImage picture = backdropPicture(views[0]);
    ASSERT_FALSE(picture.isNull()) << "the bottom view shows no picture";
    EXPECT_NEAR(picture.pixelColor(32, 20).blue(), 130, 8);
    EXPECT_EQ(views[0]->frame(), QRectF(0, 0, 1920, 1080));
    EXPECT_EQ(views[1], effectView(*host));
    EXPECT_TRUE(backdropPicture(views[2]).isNull());
    QImage graded(1, 1, QImage::Format_ARGB32_Premultiplied);
    graded.fill(Qt::white);
    views[2]->render(&graded, QPoint(), QRegion(0, 0, 1, 1));
    const QColor dimmed = graded.pixelColor(0, 0);
    EXPECT_LT(dimmed.red(), 200) << "white under the dim";
    EXPECT_EQ(dimmed.red(), dimmed.blue()) << "a black dim, no tint";
    EXPECT_EQ(qobject_cast<WatermarkView*>(views[3]), views[3]);
}

TEST_F(NorvaSaverViewTest, EachStartDecodesItsPictureOnceAndKeepsNothingForTheNext) {
    NorvaSaverView* host = makeHost({1920, 1080}, true);
    host->startAnimation();  // builds at once: the backdrop is asked for at the start and at the build
    ASSERT_GE(linesStartingWith("backdrop: test card").size(), 2u);
    const qint64 firstRun = backdropPicture(host->subviews().front()).cacheKey();
    host->setFrameSize({1440, 1080});
    clock.advance(1);
    ASSERT_EQ(linesStartingWith("host: rebuilding").size(), 1u);
    EXPECT_EQ(backdropPicture(host->subviews().front()).cacheKey(), firstRun) << "decoded again within one run";

    host->stopAnimation();
    host->startAnimation();
    EXPECT_NE(backdropPicture(host->subviews().front()).cacheKey(), firstRun) << "a picture outlived its run";
}

TEST(NorvaSaverViewDisplays, MovingIntoAWindowOnAnotherDisplayRebuildsThere) {
    testsupport::ScratchEnvironment scratch;
    const QString platform = testsupport::offscreenScreens(scratch.root(), R"({"screens": [
        {"name": "left", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "right", "x": 800, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    QString output;
    EXPECT_TRUE(testsupport::runTestInChild("NorvaSaverViewTest.DISABLED_TwoScreensMoveBetweenWindows",
                                            testsupport::environmentWith("QT_QPA_PLATFORM", platform), &output))
        << output.toStdString();
}

TEST_F(NorvaSaverViewTest, DISABLED_TwoScreensMoveBetweenWindows) {
    ASSERT_EQ(platform::Screens::all().size(), 2);
    QWidget left;
    left.setGeometry(0, 0, 800, 600);
    QWidget right;
    right.setGeometry(800, 0, 800, 600);
    auto* host = new NorvaSaverView(QRectF(0, 0, 800, 600), false);
    host->setParent(&left);
    host->startAnimation();
    ASSERT_NE(effectView(*host), nullptr);

    host->setParent(&right);
    clock.advance(1);
    EXPECT_EQ(linesStartingWith("host: rebuilding"),
              std::vector<std::string>{"host: rebuilding the effect (window / display)"});
    const auto builds = linesStartingWith("host: display ");
    ASSERT_EQ(builds.size(), 2u);
    EXPECT_EQ(builds[0].rfind(primaryDisplayLine() + " view 800x600 ", 0), 0u) << builds[0];
    EXPECT_EQ(builds[1].rfind("host: display 2 view 800x600 ", 0), 0u) << builds[1];

    host->setParent(&left);  // back on the first display: rebuilds again
    clock.advance(1);
    EXPECT_EQ(linesStartingWith("host: rebuilding").size(), 2u);
    host->setParent(nullptr);
    delete host;
}

}  // namespace
