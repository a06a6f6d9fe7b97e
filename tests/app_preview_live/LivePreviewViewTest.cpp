// The live effect view: when it starts and stops, the quiet time after settings changes, one live
// effect in the app, pausing in the background, the generic desktop variable and released effects.
#include "app/preview/LiveGuard.h"
#include "app/preview/LivePrefs.h"
#include "app/preview/LivePreviewView.h"
#include "platform/core/Clock.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/gui/AppState.h"
#include "platform/gui/WindowVisibility.h"
#include "platform/saver/GenericDesktop.h"
#include "platform/saver/RenderView.h"
#include "platform/saver/SceneView.h"
#include "platform/saver/ScreenSaverView.h"
#include "tests/support/EnvironmentChanges.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace {

EffectInfo fixtureEffect(const std::string& bundle, const std::string& id) {
    EffectInfo effect;
    effect.id = id;
    effect.name = id;
    effect.url = bundle;
    return effect;
}

EffectInfo layered() {
    return fixtureEffect(LIVE_FIXTURES "/Layered.effect", "com.norvaworks.savers.effect.fixture-layered");
}

long countOf(const platform::LogCapture& log, const std::string& message) {
    const auto messages = log.messages();
    return std::count(messages.begin(), messages.end(), message);
}

class LivePreviewViewTest : public ::testing::Test {
public:  // the case tables reach the window through the fixture
    void SetUp() override {
        platform::AppState::shared().setActiveForTesting(true);
        LivePrefs::setRunInBackground(false);
        window_.resize(320, 200);
        window_.show();
        QCoreApplication::processEvents();
    }
    void TearDown() override { LivePrefs::setRunInBackground(false); }

    // A view of the given size placed in the test's window.
    LivePreviewView* placeView(QSizeF size = QSizeF(160, 90)) {
        auto* view = new LivePreviewView(QRectF(QPointF(0, 0), size));
        view->setParent(&window_);
        view->show();
        return view;
    }
    platform::WindowVisibility& visibility() { return *platform::WindowVisibility::of(&window_); }
    std::optional<std::string> inFlightNote() { return LiveGuard::shared().defaults().string(LiveGuard::kInFlightKey); }

    testsupport::ScratchEnvironment scratch_;
    platform::FakeClock clock_;
    platform::LogCapture log_;
    QWidget window_;
};

TEST_F(LivePreviewViewTest, StartsOnlyOnceSeenAtTwoByTwoOrMore) {
    const struct {
        const char* name;
        std::function<void(LivePreviewViewTest&)> hide;
        std::function<void(LivePreviewViewTest&)> reveal;
    } cases[] = {
        {"hidden window", [](auto& t) { t.window_.hide(); }, [](auto& t) { t.window_.show(); }},
        {"covered window", [](auto& t) { t.visibility().setOccluded(true); },
         [](auto& t) { t.visibility().setOccluded(false); }},
        {"miniaturised window", [](auto& t) { t.visibility().setMiniaturized(true); },
         [](auto& t) { t.visibility().setMiniaturized(false); }},
    };
    for (const auto& c : cases) {
        c.hide(*this);
        auto* view = placeView();
        view->configure(layered(), "");
        EXPECT_FALSE(view->isRunning()) << c.name;
        c.reveal(*this);
        EXPECT_TRUE(view->isRunning()) << c.name;
        delete view;
    }

    auto* tiny = placeView(QSizeF(0, 0));
    tiny->configure(layered(), "");
    EXPECT_FALSE(tiny->isRunning());
    tiny->setFrameSize(QSizeF(2, 1));
    EXPECT_FALSE(tiny->isRunning());
    tiny->setFrameSize(QSizeF(2, 2));
    EXPECT_TRUE(tiny->isRunning()) << "the first usable size starts it";
    EXPECT_TRUE(log_.contains("helper live preview start com.norvaworks.savers.effect.fixture-layered 2x2"));
}

TEST_F(LivePreviewViewTest, SettingsChangesWithinTheQuietTimeRestartOnce) {
    auto* view = placeView();
    view->configure(layered(), "a=1");
    ASSERT_TRUE(view->isRunning());
    const int starts = LivePreviewView::starts();
    for (int change = 2; change <= 6; ++change) {
        view->configure(layered(), "a=" + std::to_string(change));
        clock_.advance(0.1);
    }
    EXPECT_EQ(LivePreviewView::starts(), starts) << "still within 0.35 s of the last change";
    clock_.advance(0.25);
    EXPECT_EQ(LivePreviewView::starts(), starts + 1);
    EXPECT_EQ(countOf(log_, "helper live preview stop (settings changed)"), 1);
    EXPECT_EQ(inFlightNote(), LiveGuard::shared().key(layered())) << "the restarted build is noted";
    EXPECT_EQ(view->fingerprint(), "a=6");

    // The same fingerprint again, or a change while nothing runs, schedules nothing.
    view->configure(layered(), "a=6");
    view->stopEffect("test");
    view->configure(layered(), "a=7");
    clock_.advance(1);
    EXPECT_FALSE(view->isRunning());
    EXPECT_EQ(view->fingerprint(), "a=7");
    delete view;
}

TEST_F(LivePreviewViewTest, OneLiveEffectInTheApp) {
    auto* first = placeView();
    first->configure(layered(), "");
    auto* second = placeView();
    second->configure(layered(), "");
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(second->isRunning());
    EXPECT_EQ(LivePreviewView::current(), second);
    EXPECT_TRUE(log_.contains("helper live preview stop (another live preview started)"));
    EXPECT_EQ(first->effectID(), std::nullopt);
    EXPECT_EQ(second->effectID(), layered().id);
    delete first;
    delete second;
    EXPECT_EQ(LivePreviewView::current(), nullptr);
}

TEST_F(LivePreviewViewTest, FreezesWhileTheAppIsInactiveAndResumesOnActivation) {
    auto* view = placeView();
    view->configure(layered(), "");
    auto* render = view->child()->findChild<platform::RenderView*>("render");
    auto* scene = view->child()->findChild<platform::SceneView*>("scene");
    ASSERT_TRUE(render && scene);
    ASSERT_TRUE(scene->isPlaying());
    const auto frames = [&] { return view->child()->property("frames").toInt(); };
    clock_.advance(1.0);
    EXPECT_EQ(frames(), 30) << "one frame per animation interval of 1/30 s";

    platform::AppState::shared().setActiveForTesting(false);
    EXPECT_TRUE(view->isFrozen());
    EXPECT_TRUE(render->isPaused());
    EXPECT_FALSE(scene->isPlaying());
    EXPECT_FALSE(scene->rendersContinuously());
    EXPECT_TRUE(view->child()->isAnimating()) << "the effect's own animation goes on";

    render->setPaused(false);  // the effect resumes its view itself
    clock_.advance(1.0);
    EXPECT_TRUE(render->isPaused()) << "caught again within the second";
    EXPECT_EQ(frames(), 30) << "no frames while frozen";

    platform::AppState::shared().setActiveForTesting(true);
    EXPECT_FALSE(view->isFrozen());
    EXPECT_FALSE(render->isPaused());
    EXPECT_TRUE(scene->isPlaying());
    EXPECT_TRUE(scene->rendersContinuously());
    clock_.advance(0.5);
    EXPECT_EQ(frames(), 45);

    LivePrefs::setRunInBackground(true);
    platform::AppState::shared().setActiveForTesting(false);
    EXPECT_FALSE(view->isFrozen());
    EXPECT_FALSE(render->isPaused());
    delete view;
}

TEST_F(LivePreviewViewTest, TheEffectSeesTheGenericDesktopOnlyWhileItRuns) {
    ASSERT_FALSE(LivePrefs::launchGeneric());
    auto* view = placeView();
    view->configure(layered(), "");
    EXPECT_EQ(view->child()->objectName(), "generic");
    EXPECT_TRUE(platform::GenericDesktop::isAskedFor());
    EXPECT_EQ(inFlightNote(), LiveGuard::shared().key(layered()));

    view->stopEffect("test");
    EXPECT_FALSE(platform::GenericDesktop::isAskedFor());
    EXPECT_EQ(inFlightNote(), std::nullopt);
    auto outside = LiveGuard::shared().makeEffectView(layered(), QRectF(0, 0, 8, 8));
    ASSERT_TRUE(outside.view);
    EXPECT_EQ(outside.view->objectName(), "own desktop");
    EXPECT_FALSE(platform::Env::isSet(platform::GenericDesktop::kVariable));
    LiveGuard::shared().end();
    delete view;
}

// The generic desktop is the process's own state: starting, stopping and starting again changes
// no environment entry (other threads read the environment all along).
TEST_F(LivePreviewViewTest, StartStopAndStartAgainChangeNoEnvironmentEntry) {
    testsupport::EnvironmentChanges::takeAll();
    auto* view = placeView();
    view->configure(layered(), "");
    ASSERT_TRUE(view->isRunning());
    view->stopEffect("test");
    view->startIfReady();
    ASSERT_TRUE(view->isRunning());
    EXPECT_EQ(view->child()->objectName(), "generic");
    view->stopEffect("test");
    EXPECT_EQ(testsupport::EnvironmentChanges::describe(testsupport::EnvironmentChanges::takeAll()), "");
    delete view;
}

TEST_F(LivePreviewViewTest, StoppedEffectsAreReleased) {
    auto* view = placeView();
    view->configure(layered(), "");
    view->stopEffect("test");
    const int starts = LivePreviewView::starts();
    const int stops = LivePreviewView::stops();
    for (int cycle = 0; cycle < 50; ++cycle) {
        view->startIfReady();
        ASSERT_TRUE(view->isRunning());
        view->stopEffect("test");
        ASSERT_FALSE(view->isRunning());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(LivePreviewView::starts(), starts + 50);
    EXPECT_EQ(LivePreviewView::stops(), stops + 50);
    EXPECT_EQ(LivePreviewView::alive(), 0);
    delete view;
}

TEST_F(LivePreviewViewTest, FollowsItsWindowAndStaysDownAfterShutdown) {
    auto* view = placeView();
    view->configure(layered(), "");
    visibility().setMiniaturized(true);
    EXPECT_TRUE(log_.contains("helper live preview stop (hidden)"));
    visibility().setMiniaturized(false);
    EXPECT_TRUE(view->isRunning());
    emit visibility().willClose();
    EXPECT_TRUE(log_.contains("helper live preview stop (window closed)"));

    view->startIfReady();
    view->shutdown();
    EXPECT_TRUE(log_.contains("helper live preview stop (page closed)"));
    view->setFrameSize(QSizeF(200, 100));
    visibility().setOccluded(true);
    visibility().setOccluded(false);
    view->startIfReady();
    EXPECT_FALSE(view->isRunning());
    delete view;
}

TEST_F(LivePreviewViewTest, AnEffectThatCannotStartLeavesNoNoteAndNoVariable) {
    const struct {
        EffectInfo effect;
        std::string line;
    } cases[] = {
        {fixtureEffect(SAVER_FIXTURES "/GivesNothing.effect", "fixture.gives-nothing"),
         "helper live preview: init failed"},
        {fixtureEffect(SAVER_FIXTURES "/MissingClass.effect", "fixture.missing-class"),
         "helper live preview: cannot load fixture.missing-class"},
        {fixtureEffect(scratch_.root() + "/Absent.effect", "fixture.absent"),
         "helper live preview: cannot load fixture.absent"},
    };
    for (const auto& c : cases) {
        auto* view = placeView();
        view->configure(c.effect, "");
        EXPECT_FALSE(view->isRunning()) << c.line;
        EXPECT_TRUE(log_.contains(c.line)) << c.line;
        EXPECT_EQ(inFlightNote(), std::nullopt) << c.line;
        EXPECT_FALSE(platform::GenericDesktop::isAskedFor()) << c.line;
        delete view;
    }
}

TEST_F(LivePreviewViewTest, ThePosterIsDecodedJustLargeEnoughToCoverTheView) {
    const std::string file = scratch_.root() + "/poster.jpg";
    QImage large(1600, 1000, QImage::Format_RGB32);
    large.fill(Qt::darkCyan);
    ASSERT_TRUE(large.save(QString::fromStdString(file), "JPG"));
    EffectInfo effect = layered();
    effect.preview = PreviewPicture::fromFile(file);

    auto* view = placeView(QSizeF(160, 90));
    view->configure(effect, "");
    const QSize small = view->poster().size();
    EXPECT_GE(small.width(), 160);
    EXPECT_GE(small.height(), 90);
    EXPECT_LE(small.width(), 400) << "never decoded whole for a small view";

    view->setFrameSize(QSizeF(640, 400));
    EXPECT_GE(view->poster().width(), 640);
    EXPECT_GE(view->poster().height(), 400);
    EXPECT_LT(view->poster().width(), 1600);

    const qint64 grown = view->poster().cacheKey();
    view->setFrameSize(QSizeF(320, 200));
    view->configure(effect, "dim=20.0");
    EXPECT_EQ(view->poster().cacheKey(), grown) << "a smaller view or new settings decode nothing again";
    delete view;
}

}  // namespace
