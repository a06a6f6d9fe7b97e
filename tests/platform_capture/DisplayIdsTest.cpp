#include "platform/capture/DisplayIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using platform::DisplayIds::assign;
using platform::DisplayIds::kNamedBit;
using platform::DisplayIds::Monitor;

namespace {

std::map<std::string, std::uint32_t> idsByName(const std::vector<Monitor>& monitors) {
    const std::vector<std::uint32_t> ids = assign(monitors);
    std::map<std::string, std::uint32_t> byName;
    for (std::size_t i = 0; i < monitors.size(); ++i) byName[monitors[i].name] = ids[i];
    return byName;
}

struct Layout {
    const char* what;
    std::vector<Monitor> monitors;
    std::map<std::string, std::uint32_t> expected;
};

// The name-made ids are pinned: snapshot files are named by them, so a change of the hash would
// orphan every split display's pictures.
TEST(DisplayIds, FirstOutputElseTheName) {
    const std::vector<Layout> layouts = {
        {"one monitor per output keeps the output ids",
         {{"DP-1", {0x42}}, {"HDMI-1", {0x43, 0x44}}},
         {{"DP-1", 0x42}, {"HDMI-1", 0x43}}},
        {"a split output: the monitor that keeps the output has its id, the other is named",
         {{"norva-left", {0x3c}}, {"norva-right", {}}},
         {{"norva-left", 0x3c}, {"norva-right", 0x46d6530e}}},
        {"two monitors that start with one output are both named",
         {{"norva-left", {0x3c}}, {"norva-right", {0x3c, 0x3d}}},
         {{"norva-left", 0x5e31acf5}, {"norva-right", 0x46d6530e}}},
        {"two names of one 29-bit hash: the later name in byte order takes the next value",
         {{"m59140", {}}, {"m18024", {}}},
         {{"m18024", kNamedBit | 0x069628ed}, {"m59140", kNamedBit | 0x069628ee}}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        EXPECT_EQ(idsByName(layout.monitors), layout.expected);
        std::vector<Monitor> reversed(layout.monitors.rbegin(), layout.monitors.rend());
        EXPECT_EQ(idsByName(reversed), layout.expected) << "the order of the list does not matter";
    }
}

TEST(DisplayIds, NamedIdsAreNeverZeroNorAnOutputIdNorTheSnapshotFolderKey) {
    std::vector<Monitor> monitors;
    for (const char* name : {"", "a", "\xff\xff\xff\xff", "a very long monitor name indeed, longer than any"})
        monitors.push_back({name, {}});
    for (const std::uint32_t id : assign(monitors)) {
        EXPECT_NE(id, 0u);
        EXPECT_NE(id & kNamedBit, 0u) << "RandR output ids use 29 bits and never have it";
        EXPECT_LT(id, 0x60000000u);
    }
    EXPECT_TRUE(assign({}).empty());
}

}  // namespace
