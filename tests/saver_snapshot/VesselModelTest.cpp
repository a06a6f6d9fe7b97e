#include "app/capture/VesselModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

using namespace SaverSnapshot;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

namespace {

using Vec = std::array<float, 3>;
struct Facet {
    Vec normal, a, b, c;
    std::uint16_t attribute;
};

std::vector<Facet> facetsOf(const std::string& bytes) {
    std::uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 80, 4);
    std::vector<Facet> facets(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const char* at = bytes.data() + 84 + 50 * std::size_t(i);
        std::memcpy(facets[i].normal.data(), at, 12);
        std::memcpy(facets[i].a.data(), at + 12, 12);
        std::memcpy(facets[i].b.data(), at + 24, 12);
        std::memcpy(facets[i].c.data(), at + 36, 12);
        std::memcpy(&facets[i].attribute, at + 48, 2);
    }
    return facets;
}

// Checks that the facets form a closed solid: the byte layout, every directed edge matched by the
// same edge the other way (each edge used twice, consistently wound), every normal pointing the
// way its winding says, and a positive volume (outward winding). Degenerate facets (two equal
// vertices, on the axis) are skipped for the edge count.
::testing::AssertionResult isClosedOutwardSolid(const std::string& bytes) {
    if (bytes.size() < 84) return ::testing::AssertionFailure() << "too short";
    for (int i = 0; i < 80; ++i)
        if (bytes[i] != 0) return ::testing::AssertionFailure() << "header byte " << i << " not zero";
    const std::vector<Facet> facets = facetsOf(bytes);
    if (bytes.size() != 84 + 50 * facets.size())
        return ::testing::AssertionFailure() << bytes.size() << " bytes for " << facets.size() << " facets";
    std::map<std::pair<Vec, Vec>, int> edges;
    double volume = 0;
    for (const Facet& f : facets) {
        if (f.attribute != 0) return ::testing::AssertionFailure() << "attribute not zero";
        if (f.a == f.b || f.b == f.c || f.a == f.c) continue;
        const Vec* v[3] = {&f.a, &f.b, &f.c};
        for (int e = 0; e < 3; ++e) ++edges[{*v[e], *v[(e + 1) % 3]}];
        const double ux = f.b[0] - f.a[0], uy = f.b[1] - f.a[1], uz = f.b[2] - f.a[2];
        const double wx = f.c[0] - f.a[0], wy = f.c[1] - f.a[1], wz = f.c[2] - f.a[2];
        const double nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
        if (nx * f.normal[0] + ny * f.normal[1] + nz * f.normal[2] <= 0)
            return ::testing::AssertionFailure() << "normal against the winding";
        volume += (f.a[0] * (f.b[1] * f.c[2] - f.b[2] * f.c[1]) - f.a[1] * (f.b[0] * f.c[2] - f.b[2] * f.c[0]) +
                   f.a[2] * (f.b[0] * f.c[1] - f.b[1] * f.c[0])) / 6.0;
    }
    for (const auto& [edge, uses] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        if (uses != 1 || back == edges.end() || back->second != 1)
            return ::testing::AssertionFailure() << "an edge is not shared by exactly two facets";
    }
    if (!(volume > 0)) return ::testing::AssertionFailure() << "volume " << volume;
    return ::testing::AssertionSuccess();
}

TEST(VesselProfile, ParsesPointsAndDropsWhatDoesNotRead) {
    struct Case {
        const char* text;
        Profile expected;
    };
    const Case cases[] = {
        {"0,0;1,0;1,2;0,2", {{0, 0}, {1, 0}, {1, 2}, {0, 2}}},
        {"1;2,3;x,4,5", {{2, 3}, {4, 5}}},
        {";;1.5,-2;;", {{1.5f, -2}}},
        {"+3e2,+1", {{300, 1}}},
        {"1,2,3;4,,5", {{4, 5}}},          // three numbers drop the piece; empty parts are skipped
        {" 1,2;1 ,2;1,2", {{1, 2}}},       // spaces do not read
        {"nan,1;1,inf;-inf,2;1e40,3;7,8", {{7, 8}}},  // not finite
        {"1,2;++1,4;1,-+5", {{1, 2}}},
        {"", {}},
        {"garbage", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseProfile(c.text), c.expected);
    }
}

TEST(VesselProfile, MoreThanTheCapIsMalformed) {
    std::string text;
    for (std::size_t i = 0; i < kMaxProfilePoints; ++i) text += "1,2;";
    EXPECT_EQ(parseProfile(text).size(), kMaxProfilePoints);
    EXPECT_THAT(parseProfile(text + "3,4"), IsEmpty());
    EXPECT_EQ(parseProfile(text + "bad;;").size(), kMaxProfilePoints);  // unreadable pieces do not count
}

TEST(VesselModel, FacetCountsFollowTheClosingRings) {
    struct Case {
        const char* name;
        Profile profile;
        std::size_t facets;
    };
    const Case cases[] = {
        {"ends on the axis", {{0, 0}, {1, 0}, {1, 2}, {0, 2}}, 640},
        {"open ends closed by fans", {{1, 0}, {1, 1}, {1, 2}}, 960},
        {"axis, rim, axis", {{0, 0}, {1, 1}, {0, 2}}, 320},
        {"negative radii lie on the axis", {{-1, 0}, {1, 1}, {-3, 2}}, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = stlData(c.profile);
        EXPECT_EQ(bytes.size(), 84 + 50 * c.facets);
        EXPECT_TRUE(isClosedOutwardSolid(bytes));
    }
}

TEST(VesselModel, TheBottomFanComesFirstFacingDown) {
    const std::vector<Facet> facets = facetsOf(stlData({{1, 0}, {1, 1}, {1, 2}}));
    ASSERT_FALSE(facets.empty());
    const float a1 = ((1.0f / 160.0f) * 2.0f) * 3.1415925f;
    EXPECT_EQ(facets[0].a, (Vec{0, 0, 0}));
    EXPECT_EQ(facets[0].b, (Vec{(1.0f * std::cos(a1)) * 200.0f, (1.0f * std::sin(a1)) * 200.0f, 0}));
    EXPECT_EQ(facets[0].c, (Vec{200, 0, 0}));
    EXPECT_EQ(facets[0].normal, (Vec{0, 0, -1}));
    EXPECT_EQ(facets.back().normal, (Vec{0, 0, 1}));  // the top fan faces up
}

TEST(VesselModel, AWavyVesselIsAClosedSolidAtAnyScale) {
    Profile profile;
    for (int i = 0; i <= 40; ++i) profile.emplace_back(0.5f + 0.3f * std::sin(i * 0.3f), i * 0.05f);
    EXPECT_TRUE(isClosedOutwardSolid(stlData(profile)));
    EXPECT_TRUE(isClosedOutwardSolid(stlData(profile, 1.0f, 7)));
}

TEST(VesselModel, TooFewPointsGiveNoBytes) {
    EXPECT_THAT(stlData({}), IsEmpty());
    EXPECT_THAT(stlData({{1, 0}, {1, 1}}), IsEmpty());
}

}  // namespace
