#include "platform/core/Defaults.h"
#include "platform/core/Files.h"
#include "platform/core/Preferences.h"
#include "tests/platform_plist/PlistPrinting.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Defaults, StandardSuiteAndScreenSaverDomains) {
    testsupport::ScratchEnvironment scratch;
    EXPECT_EQ(Defaults::standard().domain(), "com.norvaworks.savers.helper");
    for (const char* refused : {"", "NSGlobalDomain", ".GlobalPreferences"}) EXPECT_FALSE(Defaults::suite(refused)) << refused;
    ASSERT_TRUE(Defaults::suite("com.norvaworks.savers.helper.test"));
    EXPECT_EQ(Defaults::suite("com.norvaworks.savers.helper.test")->domain(), "com.norvaworks.savers.helper.test");

    ASSERT_TRUE(Defaults::standard().set("setupDone", true));
    EXPECT_TRUE(Files::isRegularFile(scratch.home() + "/Library/Preferences/com.norvaworks.savers.helper.plist"));

    const std::string module = "com.norvaworks.savers.host";
    ASSERT_TRUE(Defaults::screenSaver(module).set("effect", "laser"));
    EXPECT_EQ(Defaults::screenSaver(module).string("effect"), "laser");
    EXPECT_TRUE(Files::isRegularFile(Preferences::domainPath(module, Preferences::Host::Current)));
    EXPECT_EQ(Defaults(module).object("effect"), std::nullopt) << "the suite of that name is the any-host file";
}

TEST(Defaults, SetAndRemoveKeepOtherKeys) {
    testsupport::ScratchEnvironment scratch;
    Defaults defaults = *Defaults::suite("com.example.suite");
    PlistDict original;
    original.set("set", true);
    original.set("value", 300);
    ASSERT_TRUE(defaults.set("idleTimeOriginal", original));
    ASSERT_TRUE(defaults.set("menuBarIcon", false));
    ASSERT_TRUE(defaults.set("ratio", 0.75));
    ASSERT_TRUE(defaults.set("name", "quicksilver"));

    EXPECT_EQ(defaults.object("idleTimeOriginal"), PlistNode(original));
    EXPECT_EQ(defaults.boolean("menuBarIcon"), false);
    EXPECT_EQ(defaults.number("ratio"), 0.75);
    EXPECT_EQ(defaults.integer("ratio"), std::nullopt);
    EXPECT_EQ(defaults.string("name"), "quicksilver");

    ASSERT_TRUE(defaults.remove("menuBarIcon"));
    EXPECT_EQ(defaults.object("menuBarIcon"), std::nullopt);
    EXPECT_EQ(Defaults("com.example.suite").object("idleTimeOriginal"), PlistNode(original));
    EXPECT_EQ(defaults.string("name"), "quicksilver");
    EXPECT_TRUE(defaults.remove("menuBarIcon")) << "removing an absent key succeeds";
}

TEST(Defaults, BooleanUsesTheStoreConversion) {
    testsupport::ScratchEnvironment scratch;
    Defaults defaults("com.example.booleans");
    const std::vector<std::pair<PlistNode, std::optional<bool>>> cases = {
        {PlistNode(true), true},     {PlistNode(false), false},  {PlistNode(0), false},
        {PlistNode(2), true},        {PlistNode(0.0), false},    {PlistNode(-0.5), true},
        {PlistNode("YES"), true},    {PlistNode("true"), true},  {PlistNode(" t"), true},
        {PlistNode("1"), true},      {PlistNode("007"), true},   {PlistNode("-1"), true},
        {PlistNode("no"), false},    {PlistNode("0"), false},    {PlistNode(""), false},
        {PlistNode(PlistArray{}), std::nullopt},                 {PlistNode(PlistData{"1"}), std::nullopt},
    };
    for (const auto& [stored, expected] : cases) {
        ASSERT_TRUE(defaults.set("flag", stored));
        EXPECT_EQ(defaults.boolean("flag"), expected) << *Plist::write(stored, Plist::Format::Xml);
    }
    ASSERT_TRUE(defaults.remove("flag"));
    EXPECT_EQ(defaults.boolean("flag"), std::nullopt);
}
