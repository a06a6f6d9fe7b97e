#include "platform/system/ApplicationWorkspace.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "tests/platform_system/ChildProcess.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace Workspace = platform::ApplicationWorkspace;
using systemtests::ChildProcess;
using systemtests::eventually;

namespace {

// Unique per test process, so tests that run side by side do not see each other's apps.
std::string testIdentifier(const std::string& name) {
    return "com.norvaworks.savers.test-" + name + "-" + std::to_string(::getpid());
}

// "<folder>/<name>.app" whose executable is a copy of a program.
std::string makeApp(const std::string& folder, const std::string& name, const std::string& identifier,
                    const std::string& program) {
    const std::string app = platform::Paths::join(folder, name + ".app");
    testsupport::writeFile(app + "/Contents/Info.plist",
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                           "<key>CFBundleIdentifier</key><string>" + identifier + "</string>"
                           "<key>CFBundleExecutable</key><string>" + name + "</string></dict></plist>\n");
    const std::string executable = app + "/Contents/MacOS/" + name;
    platform::Files::createFolders(app + "/Contents/MacOS");
    std::filesystem::copy_file(program, executable);
    ::chmod(executable.c_str(), 0755);
    return app;
}

std::vector<pid_t> pidsOf(const std::vector<Workspace::RunningApplication>& applications) {
    std::vector<pid_t> pids;
    for (const auto& application : applications) pids.push_back(application.pid);
    return pids;
}

}  // namespace

TEST(ApplicationWorkspace, FindsAndTerminatesTheApplicationsOfABundleIdentifier) {
    testsupport::ScratchEnvironment scratch;
    const std::string identifier = testIdentifier("fake");
    const std::string otherIdentifier = testIdentifier("other");
    const std::string app = makeApp(scratch.root(), "Fake", identifier, "/bin/sleep");
    const std::string other = makeApp(scratch.root(), "Other", otherIdentifier, "/bin/sleep");
    ChildProcess first(app + "/Contents/MacOS/Fake", {"30"});
    ChildProcess second(app + "/Contents/MacOS/Fake", {"30"});
    ChildProcess unrelated(other + "/Contents/MacOS/Other", {"30"});
    ChildProcess plain("/bin/sleep", {"30"});
    const std::string nameless = makeApp(scratch.root(), "Nameless", "", "/bin/sleep");
    ChildProcess namelessRunning(nameless + "/Contents/MacOS/Nameless", {"30"});

    auto running = Workspace::runningApplications(identifier);
    EXPECT_EQ(pidsOf(running), (std::vector<pid_t>{std::min(first.pid(), second.pid()), std::max(first.pid(), second.pid())}));
    ASSERT_EQ(running.size(), 2u);
    EXPECT_EQ(running[0].bundlePath, app);
    EXPECT_EQ(running[0].executablePath, app + "/Contents/MacOS/Fake");
    EXPECT_EQ(pidsOf(Workspace::runningApplications(otherIdentifier)),
              (std::vector<pid_t>{unrelated.pid()}));
    // An app without a bundle identifier has no others to quit, not even those whose bundle names
    // the empty identifier.
    EXPECT_TRUE(Workspace::runningApplications("").empty());
    EXPECT_TRUE(Workspace::runningApplications("sleep").empty());

    const auto& target = running[0].pid == first.pid() ? running[0] : running[1];
    EXPECT_FALSE(Workspace::isTerminated(target));
    EXPECT_TRUE(Workspace::terminate(target));
    EXPECT_EQ(first.waitForEnd(5), SIGTERM);
    EXPECT_TRUE(Workspace::isTerminated(target));
    EXPECT_FALSE(Workspace::terminate(target));  // gone: nothing to signal
    EXPECT_TRUE(second.isRunning());
    EXPECT_TRUE(unrelated.isRunning());
    EXPECT_TRUE(plain.isRunning());
}

TEST(ApplicationWorkspace, ForceTerminatesAnApplicationThatIgnoresTheRequest) {
    testsupport::ScratchEnvironment scratch;
    const std::string identifier = testIdentifier("stubborn");
    const std::string app = makeApp(scratch.root(), "Stubborn", identifier, "/bin/sleep");
    ChildProcess stubborn(app + "/Contents/MacOS/Stubborn", {"30"}, /*ignoreTerm=*/true);
    auto running = Workspace::runningApplications(identifier);
    ASSERT_EQ(running.size(), 1u);

    EXPECT_TRUE(Workspace::terminate(running[0]));
    EXPECT_FALSE(stubborn.waitForEnd(0.3).has_value());
    EXPECT_FALSE(Workspace::isTerminated(running[0]));

    EXPECT_TRUE(Workspace::forceTerminate(running[0]));
    // Ended but not yet reaped by its parent: already counts as terminated.
    EXPECT_TRUE(eventually(5, [&] { return Workspace::isTerminated(running[0]); }));
    EXPECT_EQ(stubborn.waitForEnd(5), SIGKILL);
}

TEST(ApplicationWorkspace, OpensABundlesExecutableWithArguments) {
    testsupport::ScratchEnvironment scratch;
    const std::string output = scratch.root() + "/arguments.txt";
    const std::string app = scratch.root() + "/Script.app";
    testsupport::writeFile(app + "/Contents/Info.plist",
                           "<plist version=\"1.0\"><dict><key>CFBundleExecutable</key><string>Script</string>"
                           "</dict></plist>\n");
    testsupport::writeFile(app + "/Contents/MacOS/Script",
                           "#!/bin/sh\nprintf '%s|' \"$@\" > \"" + output + ".tmp\"\nmv \"" + output + ".tmp\" \"" +
                               output + "\"\n");
    ::chmod((app + "/Contents/MacOS/Script").c_str(), 0755);

    ASSERT_TRUE(Workspace::openApplication(app, {"--relaunched", "a b"}));
    ASSERT_TRUE(eventually(10, [&] { return platform::Files::exists(output); }));
    EXPECT_EQ(testsupport::readFile(output), "--relaunched|a b|");

    EXPECT_FALSE(Workspace::openApplication(scratch.root() + "/Absent.app"));
    testsupport::writeFile(scratch.root() + "/NoExecutable.app/Contents/Info.plist", "<plist><dict/></plist>\n");
    EXPECT_FALSE(Workspace::openApplication(scratch.root() + "/NoExecutable.app"));
}
