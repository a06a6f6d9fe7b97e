#include "shared/EffectDisplayNames.h"

#include <gtest/gtest.h>

namespace {

TEST(EffectDisplayNamesTest, HoldsTheOneOverride) {
    EXPECT_EQ(EffectDisplayNames::displayNames(),
              (std::map<std::string, std::string>{{"com.norvaworks.savers.effect.marbles", "Orbs"}}));
}

TEST(EffectDisplayNamesTest, OverrideWinsAndEverythingElseKeepsItsFallback) {
    EXPECT_EQ(EffectDisplayNames::displayName("com.norvaworks.savers.effect.marbles", "Marbles"), "Orbs");
    EXPECT_EQ(EffectDisplayNames::displayName("com.norvaworks.savers.effect.laser", "Laser"), "Laser");
    EXPECT_EQ(EffectDisplayNames::displayName("", "Nameless"), "Nameless");
}

}  // namespace
