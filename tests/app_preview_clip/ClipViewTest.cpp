// The clip player: the poster until the clip shows a frame, playing and looping only while the
// window is seen and motion is not reduced, holding its place otherwise, never a player without a
// clip, without clip playback on the machine or without the media module, and the poster with one
// log line when the clip cannot be played.
#include "app/preview/ClipPlayback.h"
#include "app/preview/ClipView.h"
#include "app/preview/MotionSetting.h"
#include "app/preview/SaverPreview.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/OwnServers.h"
#include "tests/support/ScratchEnvironment.h"
#include "platform/core/Log.h"
#include "platform/gui/WindowVisibility.h"
#include "platform/media/MediaModule.h"

#include <gmock/gmock.h>

#include <QCoreApplication>

namespace {

const QColor kPosterColour(200, 30, 30);
const std::string kShortClip = CLIP_FIXTURES "/short-blue.mp4";  // 10 frames of blue, 0.5 s
const std::string kDamagedClip = CLIP_FIXTURES "/damaged.mp4";    // a movie cut off before its index
constexpr int kClipFrames = 10;
// Decoding runs in real time on the player's threads; a bound for a loaded machine, not a pace.
constexpr int kMediaTimeoutMs = 30000;

QImage poster() {
    QImage picture(32, 18, QImage::Format_RGB32);
    picture.fill(kPosterColour);
    return picture;
}

void runEventsFor(int milliseconds) {
    testsupport::waitUntil([] { return false; }, milliseconds);
}

bool isBlue(const QColor& colour) { return colour.blue() > 150 && colour.red() < 100; }

class ClipViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        MotionSetting::shared().setReduced(false);
        window_.resize(160, 90);
        view_ = new ClipView(&window_);
        view_->setGeometry(0, 0, 160, 90);
    }
    void TearDown() override { MotionSetting::shared().setReduced(false); }

    void showWindow() {
        window_.show();
        QCoreApplication::processEvents();
    }
    platform::WindowVisibility& visibility() { return *platform::WindowVisibility::of(&window_); }
    QColor centre() { return view_->grab().toImage().pixelColor(80, 45); }
    // Media decoding runs in real time: waits for the player's own progress, bounded.
    bool waitForFrames(quint64 count) {
        return testsupport::waitUntil([&] { return view_->framesReceived() >= count; }, kMediaTimeoutMs);
    }

    QWidget window_;
    ClipView* view_ = nullptr;
};

TEST_F(ClipViewTest, WithoutAClipOrWithoutPlaybackOnlyThePosterShows) {
    showWindow();
    view_->set(std::nullopt, poster());
    EXPECT_FALSE(view_->hasPlayer());
    EXPECT_EQ(centre(), kPosterColour);

    ClipView withoutPlayback(false, &window_);
    withoutPlayback.setGeometry(0, 0, 160, 90);
    withoutPlayback.show();
    withoutPlayback.set(kShortClip, poster());
    EXPECT_FALSE(withoutPlayback.hasPlayer());
    EXPECT_EQ(withoutPlayback.grab().toImage().pixelColor(80, 45), kPosterColour);

    platform::MediaModule::ScopedOverride noMediaModule(nullptr);
    ClipView withoutModule(true, &window_);
    withoutModule.setGeometry(0, 0, 160, 90);
    withoutModule.show();
    withoutModule.set(kShortClip, poster());
    EXPECT_FALSE(withoutModule.hasPlayer());
    EXPECT_FALSE(withoutModule.isPlaying());
    EXPECT_EQ(withoutModule.grab().toImage().pixelColor(80, 45), kPosterColour);
}

TEST_F(ClipViewTest, PlaysOverThePosterAndLoops) {
    ASSERT_TRUE(ClipPlayback::available());
    showWindow();
    platform::LogCapture log;
    view_->set(kShortClip, poster());
    ASSERT_TRUE(view_->hasPlayer());
    EXPECT_TRUE(view_->isPlaying());
    EXPECT_EQ(centre(), kPosterColour) << "the poster shows until the first frame";

    ASSERT_TRUE(waitForFrames(kClipFrames + 5)) << "more frames than the clip holds: it loops";
    EXPECT_TRUE(isBlue(centre())) << "the clip's frame is drawn over the poster";
    EXPECT_TRUE(log.messages().empty());
}

TEST_F(ClipViewTest, AClipThatCannotBePlayedLeavesThePosterAndOneLogLine) {
    ASSERT_TRUE(ClipPlayback::available());
    showWindow();
    platform::LogCapture log;
    view_->set(kDamagedClip, poster());
    ASSERT_TRUE(testsupport::waitUntil([&] { return view_->hasFailed(); }, kMediaTimeoutMs));
    EXPECT_FALSE(view_->isPlaying());
    EXPECT_FALSE(view_->showsClip());
    EXPECT_EQ(centre(), kPosterColour);
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_THAT(log.messages()[0], ::testing::HasSubstr("The preview clip " + kDamagedClip + " cannot be played: "));
    EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Error);

    // The same clip again, or the window hidden and shown, does not try it again.
    view_->set(kDamagedClip, poster());
    window_.hide();
    showWindow();
    EXPECT_FALSE(view_->isPlaying());
    runEventsFor(200);
    EXPECT_EQ(log.messages().size(), 1u);
    EXPECT_EQ(centre(), kPosterColour);

    view_->set(kShortClip, poster());
    EXPECT_FALSE(view_->hasFailed()) << "another clip starts afresh";
    EXPECT_TRUE(view_->isPlaying());
}

TEST_F(ClipViewTest, HoldsItsPlaceWhileCoveredAndGoesOnWhenUncovered) {
    showWindow();
    view_->set(kShortClip, poster());
    ASSERT_TRUE(waitForFrames(3));

    visibility().setOccluded(true);
    EXPECT_FALSE(view_->isPlaying());
    const quint64 framesWhenCovered = view_->framesReceived();
    const qint64 heldAt = view_->position();
    runEventsFor(300);  // longer than the whole clip: a playing clip would have moved on
    EXPECT_EQ(view_->position(), heldAt);
    EXPECT_LE(view_->framesReceived(), framesWhenCovered + 1);
    EXPECT_TRUE(isBlue(centre())) << "the paused frame stays";

    visibility().setOccluded(false);
    EXPECT_TRUE(view_->isPlaying());
    EXPECT_TRUE(waitForFrames(framesWhenCovered + 5));
}

TEST_F(ClipViewTest, ReducedMotionKeepsThePosterUntilItIsTurnedOff) {
    MotionSetting::shared().setReduced(true);
    showWindow();
    view_->set(kShortClip, poster());
    ASSERT_TRUE(view_->hasPlayer());
    EXPECT_FALSE(view_->isPlaying());
    runEventsFor(300);
    EXPECT_EQ(view_->position(), 0);
    EXPECT_EQ(centre(), kPosterColour);

    MotionSetting::shared().setReduced(false);
    EXPECT_TRUE(view_->isPlaying());
    EXPECT_TRUE(waitForFrames(3));
}

TEST_F(ClipViewTest, AHiddenOrMiniaturisedWindowHolds) {
    view_->set(kShortClip, poster());
    EXPECT_FALSE(view_->isPlaying()) << "never shown";
    showWindow();
    EXPECT_TRUE(view_->isPlaying());
    visibility().setMiniaturized(true);
    EXPECT_FALSE(view_->isPlaying());
    visibility().setMiniaturized(false);
    EXPECT_TRUE(view_->isPlaying());
    window_.hide();
    EXPECT_FALSE(view_->isPlaying());
}

TEST_F(ClipViewTest, HoldsWhileAFullScreenPreviewRuns) {
    testsupport::ScratchEnvironment scratch;
    showWindow();
    view_->set(kShortClip, poster());
    ASSERT_TRUE(view_->isPlaying());
    EffectInfo normal;
    normal.id = "com.norvaworks.savers.effect.fixture-normal";
    normal.url = SAVER_FIXTURES "/Normal.effect";
    ASSERT_TRUE(SaverPreview::shared().start(normal));
    EXPECT_FALSE(view_->isPlaying());
    SaverPreview::shared().stop();
    EXPECT_TRUE(view_->isPlaying());
}

TEST_F(ClipViewTest, TheSameClipAgainKeepsThePlayerAndNoClipDropsIt) {
    showWindow();
    view_->set(kShortClip, poster());
    ASSERT_TRUE(waitForFrames(3));
    const auto* player = view_->player();
    const quint64 frames = view_->framesReceived();

    view_->set(kShortClip, poster());
    EXPECT_EQ(view_->player(), player);
    EXPECT_GE(view_->framesReceived(), frames) << "not restarted";

    view_->set(std::nullopt, poster());
    EXPECT_FALSE(view_->hasPlayer());
    EXPECT_FALSE(view_->showsClip());
    EXPECT_EQ(centre(), kPosterColour);
}

TEST_F(ClipViewTest, MovingBetweenWindowsKeepsOneSetOfObservers) {
    QWidget other;
    other.resize(160, 90);
    other.show();
    showWindow();
    const std::size_t oneSet = view_->observerCount();
    for (int move = 0; move < 3; ++move) {
        view_->setParent(&other);
        view_->show();
        view_->setParent(&window_);
        view_->show();
    }
    EXPECT_EQ(view_->observerCount(), oneSet);

    view_->set(kShortClip, poster());
    platform::WindowVisibility::of(&other)->setOccluded(true);
    EXPECT_TRUE(view_->isPlaying()) << "the other window's changes no longer reach the view";
    visibility().setOccluded(true);
    EXPECT_FALSE(view_->isPlaying());
}

}  // namespace
