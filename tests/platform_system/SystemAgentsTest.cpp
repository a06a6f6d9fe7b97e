#include "platform/system/SystemAgents.h"

#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/system/ProcessInfo.h"
#include "tests/platform_system/ChildProcess.h"
#include "tests/support/AppEnvironment.h"
#include "tests/support/ChildTest.h"
#include "tests/support/MountNamespace.h"
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/ScratchMachine.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace SystemAgents = platform::SystemAgents;
using systemtests::ChildProcess;

namespace {

constexpr uid_t kOtherUser = 65534;

class SystemAgentsTest : public ::testing::Test {
protected:
    SystemAgentsTest() {
        runtime = scratch.root() + "/runtime";
        platform::Files::createFolders(runtime);
        ::chmod(runtime.c_str(), 0700);
        runtimeOverride = std::make_unique<platform::Env::ScopedOverride>("XDG_RUNTIME_DIR", runtime);
    }

    std::string pidFile(const std::string& name) const { return runtime + "/norva-agents/" + name + ".pid"; }
    // The first two lines of a record of the child: its pid and the executable it runs.
    static std::string recordOf(const ChildProcess& child) {
        return std::to_string(child.pid()) + "\n" + platform::ProcessInfo::executablePath(child.pid()).value_or("?") + "\n";
    }

    testsupport::ScratchEnvironment scratch;
    std::string runtime;
    std::unique_ptr<platform::Env::ScopedOverride> runtimeOverride;
};

}  // namespace

TEST_F(SystemAgentsTest, RestartSignalsTheRegisteredStandIn) {
    ChildProcess agent("/bin/sleep", {"30"});
    ASSERT_TRUE(SystemAgents::registerProcess("WallpaperAgent", agent.pid()));
    struct stat folder {};
    ASSERT_EQ(::stat((runtime + "/norva-agents").c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    EXPECT_TRUE(SystemAgents::restart("WallpaperAgent"));
    EXPECT_EQ(agent.waitForEnd(5), SIGTERM);
}

// The restart signal a registration names, and records of two lines as older stand-ins wrote them.
TEST_F(SystemAgentsTest, RestartSendsTheSignalTheRegistrationNames) {
    struct Case {
        const char* what;
        std::optional<SystemAgents::RestartSignal> registered;  // nothing: a record written by hand
        const char* thirdLine;                                   // for a record written by hand
        int expected;
    };
    const Case cases[] = {
        {"re-reads its settings", SystemAgents::RestartSignal::reload, nullptr, SIGHUP},
        {"ends", SystemAgents::RestartSignal::end, nullptr, SIGTERM},
        {"the default", std::nullopt, nullptr, SIGTERM},
        {"an older record of two lines", std::nullopt, "", SIGTERM},
        {"a record naming HUP", std::nullopt, "HUP\n", SIGHUP},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        ChildProcess agent("/bin/sleep", {"30"});
        if (each.registered) {
            ASSERT_TRUE(SystemAgents::registerProcess("Dock", agent.pid(), *each.registered));
        } else {
            ASSERT_TRUE(SystemAgents::registerProcess("Dock", agent.pid()));
            if (each.thirdLine)
                testsupport::writeFile(pidFile("Dock"), recordOf(agent) + each.thirdLine);
        }
        EXPECT_TRUE(SystemAgents::restart("Dock"));
        EXPECT_EQ(agent.waitForEnd(5), each.expected);
    }
}

TEST_F(SystemAgentsTest, ARegistrationSaysHowTheStandInRestarts) {
    ChildProcess agent("/bin/sleep", {"30"});
    ASSERT_TRUE(SystemAgents::registerProcess("Dock", agent.pid(), SystemAgents::RestartSignal::reload));
    EXPECT_EQ(testsupport::readFile(pidFile("Dock")), recordOf(agent) + "HUP\n");
}

TEST_F(SystemAgentsTest, NothingIsEndedByNameOrWithoutAFittingRegistration) {
    ChildProcess sleeper("/bin/sleep", {"30"});

    // Nothing registered: a process whose name is the agent's name is left alone.
    EXPECT_FALSE(SystemAgents::restart("sleep"));

    // A pid file whose executable is not what the process runs (a reused pid) is ignored.
    testsupport::writeFile(pidFile("legacyScreenSaver"), std::to_string(sleeper.pid()) + "\n/usr/bin/other-agent\n");
    ::chmod((runtime + "/norva-agents").c_str(), 0700);
    EXPECT_FALSE(SystemAgents::restart("legacyScreenSaver"));

    // A registry folder that others can write to is not trusted.
    ASSERT_TRUE(SystemAgents::registerProcess("Dock", sleeper.pid()));
    ::chmod((runtime + "/norva-agents").c_str(), 0777);
    EXPECT_FALSE(SystemAgents::restart("Dock"));
    ::chmod((runtime + "/norva-agents").c_str(), 0700);

    // Garbage, a signal that is not a restart signal, and names that are not plain names.
    testsupport::writeFile(pidFile("Garbage"), "not a pid\n/bin/sleep\n");
    EXPECT_FALSE(SystemAgents::restart("Garbage"));
    for (const char* restartLine : {"KILL\n", "SIGHUP\n", "1\n", "HUP\nmore\n", "\n"}) {
        testsupport::writeFile(pidFile("Odd"), recordOf(sleeper) + restartLine);
        EXPECT_FALSE(SystemAgents::restart("Odd")) << restartLine;
    }
    EXPECT_FALSE(SystemAgents::registerProcess("../escape", sleeper.pid()));
    EXPECT_FALSE(SystemAgents::registerProcess("", sleeper.pid()));
    EXPECT_FALSE(SystemAgents::restart("../norva-agents/Dock"));

    EXPECT_FALSE(sleeper.waitForEnd(0.2).has_value());
    EXPECT_TRUE(sleeper.isRunning());
}

TEST_F(SystemAgentsTest, RestartAfterTheStandInEndedSignalsNothing) {
    pid_t ended = 0;
    {
        ChildProcess agent("/bin/sleep", {"30"});
        ended = agent.pid();
        ASSERT_TRUE(SystemAgents::registerProcess("ScreenSaverEngine", ended));
    }  // killed and reaped
    EXPECT_FALSE(SystemAgents::restart("ScreenSaverEngine"));
}

TEST_F(SystemAgentsTest, UnregisterRemovesOnlyTheCallersOwnRecord) {
    ASSERT_TRUE(SystemAgents::registerSelf("ScreenSaverEngine"));
    EXPECT_TRUE(platform::Files::isRegularFile(pidFile("ScreenSaverEngine")));
    SystemAgents::unregister("ScreenSaverEngine");
    EXPECT_FALSE(platform::Files::exists(pidFile("ScreenSaverEngine")));

    ChildProcess other("/bin/sleep", {"30"});
    ASSERT_TRUE(SystemAgents::registerProcess("ScreenSaverEngine", other.pid()));
    SystemAgents::unregister("ScreenSaverEngine");  // a newer instance's record stays
    EXPECT_TRUE(platform::Files::isRegularFile(pidFile("ScreenSaverEngine")));
}

// Run with a /tmp of its own and no session folder (SystemAgentsFolder below): another user made a
// folder first at the name in /tmp that registrations once took.
TEST(SystemAgentsChild, DISABLED_AStrangersFolderInTmpStopsNothing) {
    const std::string taken = "/tmp/norva-agents-" + std::to_string(::getuid());
    ASSERT_EQ(::mkdir(taken.c_str(), 0700), 0) << std::strerror(errno);
    ASSERT_EQ(::chown(taken.c_str(), kOtherUser, kOtherUser), 0) << std::strerror(errno);

    ChildProcess agent("/bin/sleep", {"30"});
    ASSERT_TRUE(SystemAgents::registerProcess("Dock", agent.pid()));
    EXPECT_EQ(SystemAgents::registryFolder().value(), "/tmp/norva-" + std::to_string(::getuid()) + "/norva-agents");
    EXPECT_TRUE(SystemAgents::restart("Dock"));
    EXPECT_EQ(agent.waitForEnd(5), SIGTERM);
    EXPECT_TRUE(platform::Files::listFolder(taken).empty()) << "nothing is put in the stranger's folder";
}

TEST(SystemAgentsFolder, AStrangersFolderInTmpStopsNeitherRegisteringNorRestarting) {
    // A /tmp of the child's own, so that the name taken there is nobody else's business; the test
    // program and its machine stay in sight wherever they lie.
    const QStringList privateTmp =
        testsupport::MountNamespace::withOwnTmp({testsupport::buildDir(), testsupport::scratchFolders().root});
    std::string whyNot;
    if (!testsupport::MountNamespace::works(privateTmp, &whyNot)) GTEST_SKIP() << whyNot;
    QProcessEnvironment environment = testsupport::environmentSeenHere();
    environment.remove("XDG_RUNTIME_DIR");
    environment.remove("TMPDIR");
    QString output;
    EXPECT_TRUE(testsupport::runTestInChild("SystemAgentsChild.DISABLED_AStrangersFolderInTmpStopsNothing",
                                            environment, &output, privateTmp))
        << output.toStdString();
}
