#include "platform/core/Env.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>

namespace Env = platform::Env;
namespace Paths = platform::Paths;

TEST(Env, UnsetAndEmptyStayApart) {
    {
        Env::ScopedOverride empty("NORVA_TEST_VARIABLE", std::string());
        EXPECT_TRUE(Env::isSet("NORVA_TEST_VARIABLE"));
        EXPECT_EQ(Env::get("NORVA_TEST_VARIABLE"), std::string());
        {
            Env::ScopedOverride gone("NORVA_TEST_VARIABLE", std::nullopt);
            EXPECT_FALSE(Env::get("NORVA_TEST_VARIABLE"));
        }
        EXPECT_EQ(Env::get("NORVA_TEST_VARIABLE"), std::string());
    }
    EXPECT_FALSE(Env::isSet("NORVA_TEST_VARIABLE"));
}

TEST(Paths, SystemRootAndHome) {
    Env::ScopedOverride root("NORVA_SYSTEM_ROOT", std::string("/tmp/root/"));
    Env::ScopedOverride home("HOME", std::string("/tmp/home"));
    EXPECT_EQ(Paths::system("/Users/Shared/NorvaSavers"), "/tmp/root/Users/Shared/NorvaSavers");
    EXPECT_EQ(Paths::inHome("Library/Screen Savers"), "/tmp/home/Library/Screen Savers");
    {
        // Without a root of its own, every program shares one under the XDG data home.
        Env::ScopedOverride noRoot("NORVA_SYSTEM_ROOT", std::nullopt);
        Env::ScopedOverride data("XDG_DATA_HOME", std::string("/tmp/data"));
        EXPECT_EQ(Paths::system("/Applications"), "/tmp/data/lumora/system/Applications");
        Env::ScopedOverride emptyRoot("NORVA_SYSTEM_ROOT", std::string());
        Env::ScopedOverride relativeData("XDG_DATA_HOME", std::string("data"));
        EXPECT_EQ(Paths::systemRoot(), "/tmp/home/.local/share/lumora/system");
    }
    Env::ScopedOverride emptyHome("HOME", std::string());
    EXPECT_EQ(Paths::home(), Paths::loginHome());
}

TEST(Paths, Components) {
    EXPECT_EQ(Paths::parent("/a/b/c"), "/a/b");
    EXPECT_EQ(Paths::parent("/a"), "/");
    EXPECT_EQ(Paths::parent("a"), ".");
    EXPECT_EQ(Paths::lastComponent("/x/Orbs.effect/"), "Orbs.effect");
    EXPECT_EQ(Paths::join("/a/", "/b"), "/a/b");
    EXPECT_EQ(Paths::join("/", "b"), "/b");
}
