// Which pointer moves end a run: none during the grace time after showing (they only move the
// reference point), none within a few pixels, any beyond.
#include "engine/MouseMoveJudge.h"

#include <gtest/gtest.h>

using engine::MouseMoveJudge;

constexpr engine::PixelPoint kPointerAtShow{100, 100};

TEST(MouseMoveJudge, IgnoresShowingMovesAndJitterButNotARealMove) {
    struct Step {
        engine::PixelPoint position;
        double at;
        bool ends;
    };
    struct Case {
        const char* name;
        std::optional<engine::PixelPoint> pointerAtShow;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"big move within the grace time", kPointerAtShow, {{{400, 400}, 0.1, false}, {{400, 403}, 0.6, false}}},
        {"grace moves only shift the reference", kPointerAtShow, {{{400, 400}, 0.1, false}, {{406, 400}, 0.7, true}}},
        {"jitter after the grace time", kPointerAtShow, {{{103, 104}, 1.0, false}, {{96, 97}, 2.0, false}}},
        {"just over the threshold", kPointerAtShow, {{{104, 104}, 1.0, true}}},
        {"pointer unknown: the first move is the reference", std::nullopt,
         {{{50, 50}, 1.0, false}, {{52, 50}, 1.1, false}, {{70, 50}, 1.2, true}}},
    };
    for (const Case& c : cases) {
        MouseMoveJudge judge(0.0, c.pointerAtShow);
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(judge.isRealMove(c.steps[i].position, c.steps[i].at), c.steps[i].ends) << c.name << " step " << i;
    }
}
