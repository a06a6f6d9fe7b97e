#include "platform/saver/BundleLoader.h"

#include "platform/saver/Bundle.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string fixture(const std::string& name) { return std::string(NORVA_SAVER_FIXTURES_DIR) + "/" + name; }

std::string infoPlist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + entries +
           "</dict>\n</plist>\n";
}

TEST(BundleLoader, GivesTheScreenSaverClassAndTheBundleFolder) {
    auto loaded = platform::loadPrincipalClass(fixture("Normal.effect") + "/");
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded->bundlePath, fixture("Normal.effect"));
    ASSERT_NE(loaded->principalClass, nullptr);
    EXPECT_EQ(loaded->principalClass->name(), "FixtureEffect");
    EXPECT_TRUE(loaded->principalClass->isScreenSaverView());
}

TEST(BundleLoader, EachFailureIsOneSentenceWithThePathAndTheReason) {
    testsupport::ScratchEnvironment scratch;
    const std::string root = scratch.root();
    const std::string executable = "<key>CFBundleExecutable</key><string>Normal</string>\n";
    testsupport::writeFile(root + "/Unnamed.effect/Contents/Info.plist", infoPlist(executable));
    testsupport::writeFile(root + "/Empty.effect/Contents/Info.plist",
                           infoPlist(executable + "<key>NSPrincipalClass</key><string></string>\n"));
    testsupport::writeFile(root + "/Number.effect/Contents/Info.plist",
                           infoPlist(executable + "<key>NSPrincipalClass</key><integer>3</integer>\n"));
    const std::string corrupt = fixture("Corrupt.effect");
    struct Case {
        std::string path;
        std::string sentence;  // the whole sentence, or its start when it ends with ": "
    };
    const Case cases[] = {
        {root + "/Missing.saver", "no saver bundle at " + root + "/Missing.saver"},
        {fixture("NoInfo.effect"), fixture("NoInfo.effect") + " is not a bundle: no readable Contents/Info.plist"},
        {root + "/Unnamed.effect", root + "/Unnamed.effect names no principal class (NSPrincipalClass)"},
        {root + "/Empty.effect", root + "/Empty.effect names no principal class (NSPrincipalClass)"},
        {root + "/Number.effect", root + "/Number.effect names no principal class (NSPrincipalClass)"},
        {corrupt, "cannot load the code of " + corrupt + ": "},
        {fixture("MissingClass.effect"),
         "the code of " + fixture("MissingClass.effect") + " has no class \"FixtureAbsentClass\""},
        {fixture("PlainView.effect"), "the principal class \"FixturePlainView\" of " + fixture("PlainView.effect") +
                                          " is not a screen-saver view"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto loaded = platform::loadPrincipalClass(c.path);
        ASSERT_FALSE(loaded);
        if (c.sentence.ends_with(": ")) {
            EXPECT_TRUE(loaded.error().starts_with(c.sentence)) << loaded.error();
            EXPECT_GT(loaded.error().size(), c.sentence.size()) << "the reason is given";
        } else {
            EXPECT_EQ(loaded.error(), c.sentence);
        }
    }
}

TEST(BundleLoader, ABundleNamingNoPrincipalClassIsNotLoaded) {
    testsupport::ScratchEnvironment scratch;
    const std::string copy = scratch.root() + "/Unnamed.effect";
    fs::copy(fixture("Normal.effect"), copy, fs::copy_options::recursive);
    testsupport::writeFile(copy + "/Contents/Info.plist",
                           infoPlist("<key>CFBundleExecutable</key><string>Normal</string>\n"));
    EXPECT_FALSE(platform::loadPrincipalClass(copy));
    EXPECT_FALSE(platform::Bundle::at(copy)->isLoaded());
}

}  // namespace
