// The hero area: live effect with its badge or the clip, the live-preview switch, reduced motion,
// and restarts that follow the settings fingerprint.
#include "app/foundation/SettingsModel.h"
#include "app/preview/ClipView.h"
#include "app/preview/LiveGuard.h"
#include "app/preview/LiveHero.h"
#include "app/preview/LivePreviewView.h"
#include "app/preview/MotionSetting.h"
#include "platform/core/Clock.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/gui/AppState.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QWindow>

namespace {

TEST(LiveHeroFingerprint, EveryKeyButTheEffectSortedWithItsPlainValue) {
    const struct {
        platform::Dictionary values;
        std::string expected;
    } cases[] = {
        {{{"b", 2}, {"a", 1}, {"effect", "com.norvaworks.savers.effect.drift"}}, "a=1;b=2"},
        {{}, ""},
        {{{"effect", "any"}}, ""},
        {{{"dim", 25.0}, {"tintEnabled", true}, {"logoMode", "none"}}, "dim=25.0;logoMode=none;tintEnabled=true"},
    };
    for (const auto& c : cases) EXPECT_EQ(LiveHero::fingerprint(c.values), c.expected);
}

EffectInfo layeredEffect() {
    EffectInfo effect;
    effect.id = "com.norvaworks.savers.effect.fixture-layered";
    effect.url = LIVE_FIXTURES "/Layered.effect";
    return effect;
}

class LiveHeroTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::AppState::shared().setActiveForTesting(true);
        MotionSetting::shared().setReduced(false);
        model_.setValues({{"speed", 1.0}, {"effect", layeredEffect().id}});
        window_.resize(320, 200);
        window_.show();
    }
    void TearDown() override { MotionSetting::shared().setReduced(false); }

    std::unique_ptr<LiveHero> makeHero() {
        auto hero = std::make_unique<LiveHero>(model_, layeredEffect(), &window_);
        hero->setGeometry(0, 0, 320, 180);
        hero->show();
        QCoreApplication::processEvents();
        return hero;
    }

    testsupport::ScratchEnvironment scratch_;
    platform::FakeClock clock_;
    platform::LogCapture log_;
    SettingsModel model_;
    QWidget window_;
};

TEST_F(LiveHeroTest, LiveWithItsBadgeUntilTheSwitchIsTurnedOff) {
    auto hero = makeHero();
    ASSERT_TRUE(hero->liveView());
    EXPECT_TRUE(hero->liveView()->isRunning());
    EXPECT_FALSE(hero->clipView());
    EXPECT_TRUE(hero->showsLiveBadge());
    EXPECT_FALSE(hero->showsRetry());
    EXPECT_TRUE(hero->liveSwitchAction()->isChecked());

    hero->liveSwitchAction()->trigger();  // the menu's toggle turns it off
    EXPECT_EQ(LiveGuard::shared().defaults().boolean("livePreview"), false);
    EXPECT_FALSE(hero->liveView());
    ASSERT_TRUE(hero->clipView());
    EXPECT_FALSE(hero->showsLiveBadge());
    EXPECT_FALSE(hero->showsRetry());
    EXPECT_TRUE(log_.contains("helper live preview stop (page closed)"));

    // A new hero reads the stored switch.
    hero.reset();
    auto again = makeHero();
    EXPECT_TRUE(again->clipView());
    again->liveSwitchAction()->trigger();
    EXPECT_TRUE(again->liveView());
    EXPECT_TRUE(again->showsLiveBadge());
}

TEST_F(LiveHeroTest, ReducedMotionShowsTheClipWithoutABadge) {
    auto hero = makeHero();
    MotionSetting::shared().setReduced(true);
    EXPECT_FALSE(hero->liveView());
    EXPECT_TRUE(hero->clipView());
    EXPECT_FALSE(hero->showsLiveBadge());
    EXPECT_FALSE(hero->showsRetry());
    MotionSetting::shared().setReduced(false);
    EXPECT_TRUE(hero->liveView());
}

TEST_F(LiveHeroTest, ASettingsChangeRestartsOnceButAnotherChosenEffectDoesNot) {
    auto hero = makeHero();
    const int starts = LivePreviewView::starts();
    model_.setValues({{"speed", 2.0}, {"effect", layeredEffect().id}});
    model_.setValues({{"speed", 3.0}, {"effect", layeredEffect().id}});
    clock_.advance(LivePreviewView::kRestartDelay);
    EXPECT_EQ(LivePreviewView::starts(), starts + 1);
    EXPECT_EQ(hero->liveView()->fingerprint(), "speed=3.0");

    model_.setValues({{"speed", 3.0}, {"effect", "com.norvaworks.savers.effect.drift"}});
    clock_.advance(1);
    EXPECT_EQ(LivePreviewView::starts(), starts + 1);
}

TEST_F(LiveHeroTest, AHeroMadeBeforeItsWindowShowsStartsOnceTheWindowIsExposed) {
    QWidget later;
    later.resize(320, 200);
    LiveHero hero(model_, layeredEffect(), &later);
    hero.setGeometry(0, 0, 320, 180);
    EXPECT_FALSE(hero.liveView());
    EXPECT_FALSE(hero.clipView());

    const int starts = LivePreviewView::starts();
    later.show();
    EXPECT_FALSE(hero.liveView()) << "the window's show does not wait for the effect";
    ASSERT_TRUE(testsupport::waitUntil([&] { return later.windowHandle()->isExposed(); }));
    QCoreApplication::processEvents();
    clock_.runDue();
    ASSERT_TRUE(hero.liveView());
    EXPECT_TRUE(hero.liveView()->isRunning());
    EXPECT_EQ(LivePreviewView::starts(), starts + 1);
    EXPECT_TRUE(hero.showsLiveBadge());
}

}  // namespace
