#include "app/system/StartScreenSaver.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <thread>

namespace {

// Waits for a detached process to leave its mark; true as soon as the file exists.
bool appearsWithin(const std::string& path, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!platform::Files::exists(path)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A stand-in engine bundle at the system path: its executable writes its arguments to `mark`.
void installFakeEngine(const std::string& mark) {
    const std::string bundle = screenSaverEngineURL();
    testsupport::writeFile(bundle + "/Contents/Info.plist",
                           "<plist version=\"1.0\"><dict><key>CFBundleExecutable</key>"
                           "<string>ScreenSaverEngine</string></dict></plist>\n");
    const std::string executable = bundle + "/Contents/MacOS/ScreenSaverEngine";
    testsupport::writeFile(executable, "#!/bin/sh\necho \"started $#\" > \"" + mark + ".tmp\"\nmv \"" + mark +
                                           ".tmp\" \"" + mark + "\"\n");
    ASSERT_EQ(::chmod(executable.c_str(), 0755), 0);
}

}  // namespace

TEST(StartScreenSaver, LogsThenStartsTheEngineUnderTheSystemRoot) {
    testsupport::ScratchEnvironment scratch;
    EXPECT_EQ(screenSaverEngineURL(), scratch.systemRoot() + "/System/Library/CoreServices/ScreenSaverEngine.app");
    const std::string mark = scratch.root() + "/engine-started";
    installFakeEngine(mark);
    platform::LogCapture log;

    startScreenSaver();

    EXPECT_EQ(log.messages(), std::vector<std::string>{"helper start screen saver"});
    ASSERT_TRUE(appearsWithin(mark, std::chrono::seconds(10)));
    EXPECT_EQ(testsupport::readFile(mark), "started 0\n");
}

TEST(StartScreenSaver, AMissingEngineIsSilentBeyondTheLogLine) {
    testsupport::ScratchEnvironment scratch;
    platform::LogCapture log;
    startScreenSaver();
    EXPECT_EQ(log.messages(), std::vector<std::string>{"helper start screen saver"});
}
