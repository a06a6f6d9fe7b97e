// What the daemon decides from what it sees: when to look at the idle time next and whether to
// start now, which corner the pointer rests in, and whether a corner's modifier keys are held.
#include "engine/HotCornerZones.h"
#include "engine/IdleSchedule.h"
#include "engine/StartSettings.h"
#include "platform/capture/RawInputWatcher.h"

#include <gtest/gtest.h>

namespace {

using engine::IdleSchedule::decide;
using engine::IdleSchedule::Situation;
namespace Keys = platform::ModifierKeys;

TEST(IdleSchedule, StartsAtTheThresholdAndOtherwiseSleepsUntilItCanBeReached) {
    struct Case {
        const char* name;
        Situation situation;
        bool startNow;
        std::optional<double> next;
    };
    const std::vector<Case> cases = {
        {"never", {5000, 0, false, {}}, false, std::nullopt},
        {"not yet: sleeps the rest", {100, 300, false, {}}, false, 200},
        {"almost there: no faster than 5 Hz", {299.95, 300, false, {}}, false, 0.2},
        {"reached", {300, 300, false, {}}, true, std::nullopt},
        {"past it", {4000, 300, false, {}}, true, std::nullopt},
        {"disabling corner: a whole threshold later", {400, 300, true, {}}, false, 300},
        {"unknown idle time: not away", {-1, 300, false, {}}, false, 300},
        {"unknown idle time, short threshold: a minute", {-1, 2, false, {}}, false, 60},
        {"run ended without input, none since", {40, 30, false, 10.0}, false, 30},
        {"run ended without input, input since", {35, 30, false, 50.0}, true, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto decision = decide(c.situation);
        EXPECT_EQ(decision.startNow, c.startNow) << c.name;
        ASSERT_EQ(decision.nextCheckInSeconds.has_value(), c.next.has_value()) << c.name;
        if (c.next) {
            EXPECT_DOUBLE_EQ(*decision.nextCheckInSeconds, *c.next) << c.name;
        }
    }
}

TEST(HotCornerZones, ACornerOfAnyScreenWithinTwoPixels) {
    using namespace engine::StartSettings;
    const std::vector<engine::PixelRect> screens = {{0, 0, 640, 400}, {640, 0, 800, 600}};
    struct Case {
        engine::PixelPoint pointer;
        std::optional<Corner> corner;
    };
    const std::vector<Case> cases = {
        {{0, 0}, kTopLeft},          {{2, 2}, kTopLeft},        {{3, 0}, std::nullopt},
        {{639, 0}, kTopRight},       {{0, 399}, kBottomLeft},   {{637, 397}, kBottomRight},
        {{640, 0}, kTopLeft},        {{1439, 599}, kBottomRight}, {{639, 599}, std::nullopt},  // off every screen
        {{320, 200}, std::nullopt},  {{320, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::HotCornerZones::cornerAt(c.pointer, screens), c.corner)
            << c.pointer.x << "," << c.pointer.y;
    }
    EXPECT_EQ(engine::HotCornerZones::cornerAt({0, 0}, {}), std::nullopt);
}

TEST(StartSettings, EveryModifierACornerNeedsMustBeHeld) {
    struct Case {
        std::int64_t needed;
        unsigned held;
        bool ok;
    };
    const std::vector<Case> cases = {
        {0, 0, true},
        {0, Keys::kShift, true},
        {131072, 0, false},
        {131072, Keys::kShift, true},
        {262144, Keys::kShift, false},
        {524288, Keys::kAlt, true},
        {1048576, Keys::kSuper, true},
        {131072 | 1048576, Keys::kShift, false},
        {131072 | 1048576, Keys::kShift | Keys::kSuper | Keys::kControl, true},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::StartSettings::modifiersHeld(c.needed, c.held), c.ok) << c.needed;
}

}  // namespace
