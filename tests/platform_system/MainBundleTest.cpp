#include "platform/system/MainBundle.h"

#include "platform/core/Env.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace MainBundle = platform::MainBundle;

TEST(MainBundle, TheAppFolderIsThreeLevelsAboveTheExecutable) {
    using Expected = std::optional<std::string>;
    const std::vector<std::pair<std::string, Expected>> table = {
        {"/Applications/Lumora.app/Contents/MacOS/Lumora", "/Applications/Lumora.app"},
        {"/home/a b/x.app/Contents/MacOS/run", "/home/a b/x.app"},
        {"/opt/Lumora.saver/Contents/MacOS/Lumora", std::nullopt},  // not an app
        {"/opt/.app/Contents/MacOS/Lumora", std::nullopt},          // no name before ".app"
        {"/opt/Lumora.app/Contents/Lumora", std::nullopt},
        {"/opt/Lumora.app/MacOS/Lumora", std::nullopt},
        {"/usr/bin/lumora", std::nullopt},
    };
    for (const auto& [executable, app] : table) EXPECT_EQ(MainBundle::appFolderOfExecutable(executable), app) << executable;
}

TEST(MainBundle, OverridesComeBeforeTheExecutable) {
    testsupport::ScratchEnvironment scratch;
    const std::string app = scratch.root() + "/Lumora.app";
    testsupport::writeFile(app + "/Contents/Info.plist",
                           "<plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
                           "<string>com.norvaworks.savers.helper</string></dict></plist>\n");
    {
        platform::Env::ScopedOverride variable("LUMORA_MAIN_BUNDLE", std::nullopt);
        EXPECT_EQ(MainBundle::path(), std::nullopt);  // the test binary lies in no app bundle
        EXPECT_EQ(MainBundle::identifier(), std::nullopt);
    }
    {
        platform::Env::ScopedOverride variable("LUMORA_MAIN_BUNDLE", app + "/");
        EXPECT_EQ(MainBundle::path(), app);
        EXPECT_EQ(MainBundle::identifier(), "com.norvaworks.savers.helper");
        {
            MainBundle::ScopedOverride none(std::nullopt);  // the setter wins over the variable
            EXPECT_EQ(MainBundle::path(), std::nullopt);
            {
                MainBundle::ScopedOverride other(scratch.root() + "/Other.app");
                EXPECT_EQ(MainBundle::path(), scratch.root() + "/Other.app");
                EXPECT_EQ(MainBundle::bundle(), std::nullopt);  // no Info.plist there
            }
            EXPECT_EQ(MainBundle::path(), std::nullopt);
        }
        EXPECT_EQ(MainBundle::path(), app);
    }
    {
        platform::Env::ScopedOverride variable("LUMORA_MAIN_BUNDLE", std::string("relative/Lumora.app"));
        EXPECT_EQ(MainBundle::path(), std::nullopt);
    }
}

TEST(MainBundle, MainBundlePathIsTheBundleFolderElseTheExecutablesFolder) {
    {
        MainBundle::ScopedOverride bundle(std::string("/Applications/Lumora.app"));
        EXPECT_EQ(MainBundle::mainBundlePath(), "/Applications/Lumora.app");
    }
    MainBundle::ScopedOverride none(std::nullopt);
    EXPECT_EQ(MainBundle::mainBundlePath(), QCoreApplication::applicationDirPath().toStdString());
}
