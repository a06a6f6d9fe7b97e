// scripts/desktop-stand-ins.sh as the run script sources it: the system root it lays the engine, the
// shared folder's parent and the Applications folder out under is the one the programs compute in
// the same environment, and the daemon's autostart entry reads back, as a desktop session splits
// it, as exactly that engine with "--daemon", whatever characters the root holds.
#include "tests/support/AppEnvironment.h"
#include "tests/support/DesktopEntryCommand.h"
#include "tests/support/ScratchEnvironment.h"

#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <optional>
#include <string>

namespace {

constexpr const char* kEntryName = "com.norvaworks.savers.platform.ScreenSaverEngine.desktop";
constexpr const char* kEngineInRoot = "System/Library/CoreServices/ScreenSaverEngine.app/Contents/MacOS/ScreenSaverEngine";

// Sources the script and lays the stand-ins out in the current environment (as set by the test);
// the script's exit status.
int prepareStandIns() {
    QProcess shell;
    shell.setProcessEnvironment(testsupport::environmentSeenHere());
    shell.setProcessChannelMode(QProcess::ForwardedChannels);
    shell.start(QStringLiteral("bash"),
                {QStringLiteral("-c"), QStringLiteral("set -euo pipefail; . \"$0\"; prepare_desktop_stand_ins \"$1\""),
                 QString::fromStdString(testsupport::sourceDir() + "/scripts/desktop-stand-ins.sh"),
                 QString::fromStdString(testsupport::buildDir())});
    if (!shell.waitForFinished(20000) || shell.exitStatus() != QProcess::NormalExit) return -1;
    return shell.exitCode();
}

TEST(DesktopStandIns, TheDaemonsAutostartEntryRunsTheEngineUnderTheProgramsSystemRoot) {
    testsupport::ScratchEnvironment scratch;
    const std::string home = scratch.home();
    const std::string odd = scratch.root() + "/odd root a b$c`d\"e\\f%g'h;(i)";
    struct Case {
        const char* what;
        std::optional<std::string> systemRoot, dataHome, configHome;
        std::string expectedRoot, expectedAutostart;
    };
    const Case cases[] = {
        {"nothing set", std::nullopt, std::nullopt, std::nullopt, home + "/.local/share/lumora/system",
         home + "/.config/autostart"},
        {"relative XDG folders are not used", std::nullopt, "data", "config", home + "/.local/share/lumora/system",
         home + "/.config/autostart"},
        {"absolute XDG folders", std::nullopt, scratch.root() + "/data", scratch.root() + "/config",
         scratch.root() + "/data/lumora/system", scratch.root() + "/config/autostart"},
        {"an empty system root is not set", std::string(), std::nullopt, std::nullopt,
         home + "/.local/share/lumora/system", home + "/.config/autostart"},
        {"a system root of reserved characters", odd, std::nullopt, std::nullopt, odd, home + "/.config/autostart"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const platform::Env::ScopedOverride root("NORVA_SYSTEM_ROOT", each.systemRoot);
        const platform::Env::ScopedOverride data("XDG_DATA_HOME", each.dataHome);
        const platform::Env::ScopedOverride config("XDG_CONFIG_HOME", each.configHome);
        ASSERT_EQ(platform::Paths::systemRoot(), each.expectedRoot);

        ASSERT_EQ(prepareStandIns(), 0);
        const std::string engine = platform::Paths::join(each.expectedRoot, kEngineInRoot);
        EXPECT_TRUE(platform::Files::isRegularFile(engine)) << engine;
        EXPECT_TRUE(platform::Files::isFolder(each.expectedRoot + "/Users/Shared"));
        EXPECT_TRUE(platform::Files::isFolder(each.expectedRoot + "/Applications"));
        const std::string entry = platform::Paths::join(each.expectedAutostart, kEntryName);
        EXPECT_EQ(testsupport::execArguments(entry), (std::vector<std::string>{engine, "--daemon"}))
            << testsupport::readFile(entry);
        platform::Files::removeAll(entry);
    }
}

}  // namespace
