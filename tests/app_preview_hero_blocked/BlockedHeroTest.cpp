// A hero whose effect build the crash guard has blocked: the clip with Retry whatever the switch
// and the motion setting say; Retry brings the live effect back.
#include "app/foundation/SettingsModel.h"
#include "app/preview/ClipView.h"
#include "app/preview/LiveGuard.h"
#include "app/preview/LiveHero.h"
#include "app/preview/LivePreviewView.h"
#include "app/preview/MotionSetting.h"
#include "platform/core/Defaults.h"
#include "platform/core/Env.h"
#include "platform/core/Plist.h"
#include "platform/gui/AppState.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>

#include <sys/stat.h>

namespace {

TEST(BlockedHero, ShowsTheClipAndRetryUntilRetried) {
    testsupport::ScratchEnvironment scratch;
    platform::AppState::shared().setActiveForTesting(true);
    EffectInfo effect;
    effect.id = "com.norvaworks.savers.effect.fixture-layered";
    effect.url = LIVE_FIXTURES "/Layered.effect";
    // The build key as the guard makes it, stored as blocked before the guard exists.
    struct stat executable {};
    ASSERT_EQ(stat((effect.url + "/Contents/MacOS/Layered").c_str(), &executable), 0);
    const std::string key = effect.id + "|" + std::to_string(executable.st_mtim.tv_sec);
    platform::PlistArray blocked{platform::PlistNode(key)};
    ASSERT_TRUE(platform::Defaults::standard().set(LiveGuard::kCrashedKey, platform::PlistNode(blocked)));

    SettingsModel model;
    QWidget window;
    window.resize(320, 200);
    window.show();
    LiveHero hero(model, effect, &window);
    hero.setGeometry(0, 0, 320, 180);
    ASSERT_EQ(LiveGuard::shared().key(effect), key);

    const struct {
        const char* name;
        bool switchOn;
        bool reduced;
    } cases[] = {{"switch on", true, false}, {"switch off", false, false}, {"motion reduced", true, true}};
    for (const auto& c : cases) {
        hero.setLiveSwitch(c.switchOn);
        MotionSetting::shared().setReduced(c.reduced);
        EXPECT_FALSE(hero.liveView()) << c.name;
        EXPECT_TRUE(hero.clipView()) << c.name;
        EXPECT_TRUE(hero.showsRetry()) << c.name;
        EXPECT_FALSE(hero.showsLiveBadge()) << c.name;
    }

    MotionSetting::shared().setReduced(false);
    hero.setLiveSwitch(true);
    hero.retryButton()->click();
    EXPECT_FALSE(LiveGuard::shared().isBlocked(effect));
    ASSERT_TRUE(hero.liveView());
    EXPECT_TRUE(hero.liveView()->isRunning());
    EXPECT_TRUE(hero.showsLiveBadge());
    EXPECT_FALSE(hero.showsRetry());
    EXPECT_EQ(platform::Defaults::standard().object(LiveGuard::kCrashedKey)->array()->size(), 0u);
}

}  // namespace
