#include "platform/system/LoginItem.h"

#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/system/DesktopEntryExec.h"
#include "tests/support/DesktopEntryCommand.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace LoginItem = platform::LoginItem;
using platform::DesktopEntryExec::quoteArgument;

using testsupport::execArguments;

TEST(DesktopEntryExec, QuotesArgumentsWithReservedCharacters) {
    const std::vector<std::pair<std::string, std::string>> table = {
        {"/usr/lib/lumora/Lumora", "/usr/lib/lumora/Lumora"},
        {"--background", "--background"},
        {"/opt/My Apps/Lumora", "\"/opt/My Apps/Lumora\""},
        {"/opt/a\"b", "\"/opt/a\\\"b\""},
        {"/opt/a`b", "\"/opt/a\\`b\""},
        {"/opt/a$b", "\"/opt/a\\$b\""},
        {"/opt/a\\b", "\"/opt/a\\\\b\""},
        {"/opt/it's", "\"/opt/it's\""},
        {"/opt/~a;b|c&d", "\"/opt/~a;b|c&d\""},
        {"/opt/100%/Lumora", "/opt/100%%/Lumora"},
        {"/opt/100% off/Lumora", "\"/opt/100%% off/Lumora\""},
        {"/opt/Lumière/Lumora", "/opt/Lumière/Lumora"},
        {"", "\"\""},
    };
    for (const auto& [argument, quoted] : table) EXPECT_EQ(quoteArgument(argument), quoted) << argument;

    // The value is escaped once more as a desktop-entry string: a quoted backslash is four.
    EXPECT_EQ(platform::DesktopEntryExec::value({"/opt/a\\b", "--background"}), "\"/opt/a\\\\\\\\b\" --background");
    EXPECT_EQ(platform::DesktopEntryExec::value({"/opt/a$b"}), "\"/opt/a\\\\$b\"");
    EXPECT_EQ(platform::DesktopEntryExec::value({"/opt/a\nb"}), "\"/opt/a\\nb\"");
}

TEST(LoginItem, TheDesktopReadsBackTheExecutableAndBackground) {
    const std::vector<std::string> executables = {
        "/usr/lib/lumora/Lumora.app/Contents/MacOS/Lumora",
        "/home/a b/Apps/Lumora.app/Contents/MacOS/Lumora",
        "/opt/\"odd\" `name` $HOME \\ 100% it's/Lumora",
        "/opt/Lumière – ünïcode/Lumora",
        "/opt/line\nbreak\ttab/Lumora",
    };
    for (const auto& executable : executables) {
        testsupport::ScratchEnvironment scratch;
        platform::Env::ScopedOverride config("XDG_CONFIG_HOME", std::nullopt);
        const platform::Status registered = LoginItem::registerApp(executable);
        ASSERT_TRUE(registered) << registered.error();
        EXPECT_EQ(LoginItem::entryPath(), scratch.home() + "/.config/autostart/com.norvaworks.savers.helper.desktop");
        EXPECT_EQ(execArguments(LoginItem::entryPath()), (std::vector<std::string>{executable, "--background"}));
    }
}

TEST(LoginItem, RegisterStatusAndUnregister) {
    testsupport::ScratchEnvironment scratch;
    const std::string config = scratch.root() + "/config";
    platform::Env::ScopedOverride configHome("XDG_CONFIG_HOME", config);
    const std::string entry = config + "/autostart/com.norvaworks.savers.helper.desktop";
    EXPECT_EQ(LoginItem::entryPath(), entry);
    EXPECT_EQ(LoginItem::status(), LoginItem::Status::NotRegistered);

    ASSERT_TRUE(LoginItem::registerApp("/opt/Lumora.app/Contents/MacOS/Lumora"));
    EXPECT_EQ(LoginItem::status(), LoginItem::Status::Enabled);
    struct stat info {};
    ASSERT_EQ(::stat(entry.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    const std::string written = testsupport::readFile(entry);
    EXPECT_NE(written.find("[Desktop Entry]\nType=Application\nName=Lumora\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\nExec=/opt/Lumora.app/Contents/MacOS/Lumora --background\n"), std::string::npos);

    // The user switched it off in the session's settings.
    testsupport::writeFile(entry, written + "Hidden=true\n");
    EXPECT_EQ(LoginItem::status(), LoginItem::Status::Disabled);
    testsupport::writeFile(entry, "[Other Group]\nHidden=true\n[Desktop Entry]\nHidden = false\nExec=x\n");
    EXPECT_EQ(LoginItem::status(), LoginItem::Status::Enabled);
    testsupport::writeFile(entry, "not a desktop entry\n");
    EXPECT_EQ(LoginItem::status(), LoginItem::Status::NotRegistered);

    // Registering again replaces whatever was there.
    ASSERT_TRUE(LoginItem::registerApp("/opt/Lumora.app/Contents/MacOS/Lumora"));
    EXPECT_EQ(LoginItem::status(), LoginItem::Status::Enabled);

    EXPECT_TRUE(LoginItem::unregisterApp());
    EXPECT_FALSE(platform::Files::exists(entry));
    EXPECT_EQ(LoginItem::status(), LoginItem::Status::NotRegistered);
    EXPECT_TRUE(LoginItem::unregisterApp());  // nothing to remove is fine
}

TEST(LoginItem, RefusesARelativeExecutableAndARelativeConfigFolder) {
    testsupport::ScratchEnvironment scratch;
    {
        platform::Env::ScopedOverride configHome("XDG_CONFIG_HOME", std::string("relative/config"));
        EXPECT_EQ(LoginItem::entryPath(), scratch.home() + "/.config/autostart/com.norvaworks.savers.helper.desktop");
    }
    const platform::Status registered = LoginItem::registerApp("Lumora");
    EXPECT_FALSE(registered);
    EXPECT_FALSE(registered.error().empty());
    EXPECT_FALSE(platform::Files::exists(LoginItem::entryPath()));
}
