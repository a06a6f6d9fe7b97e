#include "app/preview/SaverPreview.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/gui/AppState.h"
#include "platform/saver/ScreenSaverView.h"
#include "tests/support/AppEnvironment.h"
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/ChildTest.h"
#include "tests/support/OwnServers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

#include <functional>
#include <optional>

namespace {

EffectInfo fixtureEffect(const std::string& bundle) {
    EffectInfo effect;
    effect.id = "com.norvaworks.savers.effect.fixture-" + bundle;
    effect.name = bundle;
    effect.url = std::string(NORVA_SAVER_FIXTURES_DIR) + "/" + bundle + ".effect";
    return effect;
}

const QColor kNormalEffectColour(40, 160, 220);

bool sendKey(QWindow* window) {
    QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    return QCoreApplication::sendEvent(window, &event);
}
bool sendClick(QWindow* window) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    return QCoreApplication::sendEvent(window, &event);
}
bool sendScroll(QWindow* window) {
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    return QCoreApplication::sendEvent(window, &event);
}
std::function<bool(QWindow*)> moveTo(double x, double y) {
    return [x, y](QWindow* window) {
        QMouseEvent event(QEvent::MouseMove, QPointF(x, y), QPointF(x, y), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        return QCoreApplication::sendEvent(window, &event);
    };
}
bool switchApps(QWindow*) {
    platform::AppState::shared().setActiveForTesting(false);
    return true;
}

// Runs the deferred deletions the preview leaves behind.
void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class SaverPreviewTest : public ::testing::Test {
protected:
    void SetUp() override { platform::AppState::shared().setActiveForTesting(true); }
    void TearDown() override {
        SaverPreview::shared().stop();
        runDeferredDeletes();
        platform::AppState::shared().setActiveForTesting(true);
    }

    testsupport::ScratchEnvironment scratch;
    platform::LogCapture log;
};

TEST(PreviewScreenOrder, CurrentScreenFirstThenByLeftEdge) {
    struct Case {
        const char* name;
        std::vector<int> leftEdges;
        int current;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"left current", {0, 1280}, 0, {0, 1}},
        {"right current", {0, 1280}, 1, {1, 0}},
        {"middle current of three", {1280, 0, 2560}, 0, {0, 1, 2}},
        {"current in the middle, listed last", {2560, 0, 1280}, 2, {2, 1, 0}},
        {"screens listed right to left", {1920, 0, -1024}, 1, {1, 2, 0}},
        {"no current screen", {800, 0}, -1, {1, 0}},
        {"one screen", {0}, 0, {0}},
    };
    for (const Case& c : cases) EXPECT_EQ(previewScreenOrder(c.leftEdges, c.current), c.order) << c.name;
}

TEST_F(SaverPreviewTest, EachEndConditionAtItsBoundaryEndsOnceWithItsReasonAndConsumesEveryEvent) {
    struct Step {
        double at;  // seconds after the start
        std::function<bool(QWindow*)> send;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::optional<std::string> reason;  // how the last step ends the preview; none: it stays
    };
    const Case cases[] = {
        {"a key at once", {{0.0, sendKey}}, "key"},
        {"clicks and scrolls up to 0.3 s", {{0.1, sendClick}, {0.2, sendScroll}, {0.3, sendClick}}, std::nullopt},
        {"a click just after 0.3 s", {{0.3001, sendClick}}, "click"},
        {"a scroll at 0.5 s", {{0.5, sendScroll}}, "click"},
        {"large movement within the first second",
         {{0.2, moveTo(100, 100)}, {0.6, moveTo(1200, 900)}, {0.999, moveTo(100, 100)}}, std::nullopt},
        {"movement summing to exactly 6.0 after the first second",
         {{0.5, moveTo(100, 100)}, {1.0, moveTo(103, 100)}, {1.5, moveTo(103, 103)}}, std::nullopt},
        {"movement summing to 6.5 after the first second",
         {{0.5, moveTo(100, 100)}, {1.0, moveTo(103, 100)}, {1.5, moveTo(103, 103)}, {2.0, moveTo(103.5, 103)}},
         "mouse moved"},
        {"an app switch", {{0.2, switchApps}}, "app switched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::AppState::shared().setActiveForTesting(true);
        platform::FakeClock clock;
        log.clear();
        int ends = 0;
        ASSERT_TRUE(SaverPreview::shared().start(fixtureEffect("Normal"), nullptr, [&] { ++ends; }));
        QPointer<QWidget> window = SaverPreview::shared().windows().front();
        QWindow* handle = window->windowHandle();
        const double started = clock.now();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            ASSERT_TRUE(SaverPreview::shared().isRunning()) << "ended before step " << i;
            clock.advance(started + c.steps[i].at - clock.now());
            EXPECT_TRUE(c.steps[i].send(handle)) << "step " << i << " was not consumed";
        }
        EXPECT_EQ(SaverPreview::shared().isRunning(), !c.reason);
        if (c.reason) {
            EXPECT_EQ(ends, 1);
            EXPECT_TRUE(log.contains("helper preview end (" + *c.reason + ")")) << testing::PrintToString(log.messages());
            EXPECT_TRUE(window) << "the window went inside the delivery of the event that ended the preview";
            runDeferredDeletes();
            EXPECT_FALSE(window);
        }
        SaverPreview::shared().stop();
        EXPECT_EQ(ends, 1);
        runDeferredDeletes();
    }
}

TEST_F(SaverPreviewTest, StartShowsAWindowPerScreenAndStopTearsDownBeforeTheCallbackWhichMayStartAgain) {
    const EffectInfo effect = fixtureEffect("Normal");
    EXPECT_FALSE(SaverPreview::shared().windowNumber());
    bool restarted = false;
    ASSERT_TRUE(SaverPreview::shared().start(effect, nullptr, [&] {
        EXPECT_FALSE(SaverPreview::shared().isRunning());
        restarted = SaverPreview::shared().start(effect);
    }));
    const auto windows = SaverPreview::shared().windows();
    ASSERT_EQ(windows.size(), QGuiApplication::screens().size());
    EXPECT_EQ(SaverPreview::shared().windowNumber(), windows.front()->winId());
    for (int i = 0; i < windows.size(); ++i) EXPECT_EQ(windows[i]->cursor().shape(), Qt::BlankCursor);
    QPointer<platform::ScreenSaverView> view = SaverPreview::shared().views().front();
    EXPECT_TRUE(view->isAnimating());
    EXPECT_TRUE(log.contains("helper preview start " + effect.id + " on " +
                             QGuiApplication::primaryScreen()->name().toStdString()))
        << testing::PrintToString(log.messages());

    EXPECT_FALSE(SaverPreview::shared().start(effect));  // one at a time
    EXPECT_EQ(SaverPreview::shared().windows(), windows);

    SaverPreview::shared().stop("test");
    EXPECT_FALSE(view->isAnimating());
    EXPECT_TRUE(restarted);
    EXPECT_TRUE(SaverPreview::shared().isRunning());
    SaverPreview::shared().stop();
    EXPECT_FALSE(SaverPreview::shared().windowNumber());
    runDeferredDeletes();
    EXPECT_FALSE(view);
}

TEST_F(SaverPreviewTest, AnEffectThatCannotLoadOrGivesNoViewLeavesNothingRunning) {
    struct Case {
        const char* bundle;
        std::string line;
    };
    const std::string screen = QGuiApplication::primaryScreen()->name().toStdString();
    const Case cases[] = {
        {"Absent", "helper preview: cannot load com.norvaworks.savers.effect.fixture-Absent"},
        {"PlainView", "helper preview: cannot load com.norvaworks.savers.effect.fixture-PlainView"},
        {"GivesNothing", "helper preview: init failed on " + screen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bundle);
        bool ended = false;
        EXPECT_FALSE(SaverPreview::shared().start(fixtureEffect(c.bundle), nullptr, [&] { ended = true; }));
        EXPECT_FALSE(SaverPreview::shared().isRunning());
        EXPECT_TRUE(log.contains(c.line)) << testing::PrintToString(log.messages());
        runDeferredDeletes();
        for (QWidget* window : QApplication::topLevelWidgets()) EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(ended);
    }
}

// --- windows with pixels, on two offscreen screens and on an X display of their own ---

TEST(SaverPreviewWindows, TwoOffscreenScreensGetAWindowEachWithEffectGradeAndLogo) {
    testsupport::ScratchEnvironment scratch;
    const QString platform = testsupport::offscreenScreens(scratch.root(), R"({"screens": [
        {"name": "left", "x": 0, "y": 0, "width": 640, "height": 400, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "right", "x": 640, "y": 0, "width": 320, "height": 240, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    QString output;
    EXPECT_TRUE(testsupport::runTestInChild("SaverPreviewChild.DISABLED_OneWindowPerScreenWithEffectGradeAndLogo",
                                            testsupport::environmentWith("QT_QPA_PLATFORM", platform), &output))
        << output.toStdString();
}

TEST(SaverPreviewWindows, UnderX11OnADisplayOfItsOwn) {
    auto environment = testsupport::environmentSeenHere();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("NORVA_SCREEN_SIZE", "800x600");
    QString output;
    EXPECT_TRUE(testsupport::runTestInChild(
        "SaverPreviewChild.DISABLED_OneWindowPerScreenWithEffectGradeAndLogo", environment, &output,
        {"/bin/bash", QString::fromStdString(testsupport::sourceDir() + "/scripts/with-session.sh")}))
        << output.toStdString();
}

TEST(SaverPreviewWindows, WithoutScreensNothingStarts) {
    testsupport::ScratchEnvironment scratch;
    const QString platform = testsupport::offscreenScreens(scratch.root(), R"({"screens": []})");
    QString output;
    EXPECT_TRUE(testsupport::runTestInChild("SaverPreviewChild.DISABLED_NoScreens",
                                            testsupport::environmentWith("QT_QPA_PLATFORM", platform), &output))
        << output.toStdString();
}

TEST(SaverPreviewChild, DISABLED_NoScreens) {
    ASSERT_TRUE(QGuiApplication::screens().isEmpty());
    platform::LogCapture log;
    bool ended = false;
    EXPECT_FALSE(SaverPreview::shared().start(fixtureEffect("Normal"), nullptr, [&] { ended = true; }));
    EXPECT_FALSE(SaverPreview::shared().isRunning());
    EXPECT_FALSE(ended);
    EXPECT_TRUE(log.messages().empty()) << testing::PrintToString(log.messages());
}

TEST(SaverPreviewChild, DISABLED_OneWindowPerScreenWithEffectGradeAndLogo) {
    testsupport::ScratchEnvironment scratch;
    QImage logo(32, 32, QImage::Format_RGB32);
    logo.fill(QColor(255, 0, 0));
    testsupport::writeFile(scratch.sharedFolder() + "/custom-logo.png", "");
    ASSERT_TRUE(logo.save(QString::fromStdString(scratch.sharedFolder() + "/custom-logo.png")));
    testsupport::writeFile(scratch.sharedFolder() + "/settings.json",
                           R"({"dim": 50, "logoMode": "custom", "logoCorner": "tl", "logoSize": 20, "logoOpacity": 100})");

    ASSERT_TRUE(SaverPreview::shared().start(fixtureEffect("Normal")));
    const auto windows = SaverPreview::shared().windows();
    const auto screens = QGuiApplication::screens();
    ASSERT_EQ(windows.size(), screens.size());
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();  // pending layouts
    for (QWidget* window : windows) {
        SCOPED_TRACE(window->screen()->name().toStdString());
        EXPECT_EQ(window->geometry(), window->screen()->geometry());
        const QImage picture = window->grab().toImage();
        picture.save(QString::fromStdString(testsupport::buildDir() + "/test-pictures/saver-preview-" +
                                            window->screen()->name().toStdString() + ".png"));
        const QColor middle = picture.pixelColor(picture.width() / 2, picture.height() / 2);
        EXPECT_NEAR(middle.red(), kNormalEffectColour.red() / 2, 2);
        EXPECT_NEAR(middle.green(), kNormalEffectColour.green() / 2, 2);
        EXPECT_NEAR(middle.blue(), kNormalEffectColour.blue() / 2, 2);
        int logoPixels = 0;
        for (int y = 0; y < picture.height() / 2; ++y)
            for (int x = 0; x < picture.width() / 2; ++x)
                logoPixels += picture.pixelColor(x, y) == QColor(255, 0, 0);
        EXPECT_GT(logoPixels, 0) << "no logo in the top left corner";
    }
    // The screens in order: the primary (current) one first.
    EXPECT_EQ(windows.front()->screen(), QGuiApplication::primaryScreen());
    SaverPreview::shared().stop();
}

}  // namespace
