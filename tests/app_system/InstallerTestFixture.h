#pragma once
// A scratch machine for the installer's tests: fresh HOME and system root, a test home in
// LUMORA_TEST_HOME, the login items and agent registry in scratch folders, and an app bundle that
// carries a small sealed Lumora.saver and is used as the main bundle.
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerTestMode.h"
#include "platform/core/Clock.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/system/CodeSignature.h"
#include "platform/system/MainBundle.h"
#include "platform/system/SystemAgents.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QThreadPool>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace installertests {

// Info.plist text; every key optional.
inline std::string infoPlist(const std::optional<std::string>& identifier, const std::optional<std::string>& version,
                             const std::optional<std::string>& executable = std::nullopt) {
    std::string body;
    if (identifier) body += "<key>CFBundleIdentifier</key><string>" + *identifier + "</string>";
    if (version) body += "<key>CFBundleVersion</key><string>" + *version + "</string>";
    if (executable) body += "<key>CFBundleExecutable</key><string>" + *executable + "</string>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
}

// A saver bundle: Info.plist with the build (none: no "CFBundleVersion") and one resource file.
inline void writeSaver(const std::string& path, const std::optional<std::string>& build,
                       const std::string& note = "saver resource\n") {
    testsupport::writeFile(path + "/Contents/Info.plist", infoPlist("com.norvaworks.savers.host", build));
    testsupport::writeFile(path + "/Contents/Resources/note.txt", note);
}

// The app's bundle identifier in these tests, unique per test process so that processes of other
// test runs are never taken for this app's instances.
inline std::string testAppIdentifier() {
    return "com.norvaworks.savers.test-installer-" + std::to_string(::getpid());
}

// How the test app is laid out.
struct AppLayout {
    bool carriesSaver = true;
    std::optional<std::string> saverBuild = "12";  // the carried saver's "CFBundleVersion"
    std::optional<std::string> identifier = testAppIdentifier();
    std::optional<std::string> executable = std::nullopt;  // "CFBundleExecutable"
};

// A process registered as one of the system's agents (a sleeping stand-in), ended at the end.
class StandInAgent {
public:
    explicit StandInAgent(const std::string& name) {
        process_.start("/bin/sleep", {"30"});
        registered_ = process_.waitForStarted(5000) &&
                      platform::SystemAgents::registerProcess(name, static_cast<pid_t>(process_.processId()));
    }
    ~StandInAgent() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    bool registered() const { return registered_; }
    // Whether it ended within the time.
    bool ends(int milliseconds) { return process_.waitForFinished(milliseconds); }

private:
    QProcess process_;
    bool registered_ = false;
};

// Makes a folder immutable (it can then not be renamed, nor anything in it changed) while the
// object lives; needs the capability to do so, which only some test machines give.
class ImmutableFolder {
public:
    explicit ImmutableFolder(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY)) {
        applied_ = fd_ >= 0 && setImmutable(true);
    }
    ~ImmutableFolder() { release(); }
    bool applied() const { return applied_; }
    void release() {
        if (applied_) setImmutable(false);
        applied_ = false;
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    bool setImmutable(bool on) {
        int flags = 0;
        if (::ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0) return false;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        return ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }
    int fd_ = -1;
    bool applied_ = false;
};

// Lets the work on the thread pool end and runs what it posted to the main queue, a few times over:
// an install's report may start the background selection, whose report refreshes.
inline void finishPoolWork(platform::FakeClock& clock) {
    for (int round = 0; round < 3; ++round) {
        QThreadPool::globalInstance()->waitForDone();
        clock.runDue();
    }
}

// Reads LUMORA_TEST_HOME again when destroyed (after the variable is restored).
struct TestHomeReread {
    TestHomeReread() { Installer::rereadTestHome(); }
    ~TestHomeReread() { Installer::rereadTestHome(); }
};

class InstallerTest : public ::testing::Test {
protected:
    InstallerTest()
        : testHomeFolder(scratch.root() + "/testhome"),
          testHomeVariable(std::in_place, "LUMORA_TEST_HOME", testHomeFolder),
          configHome("XDG_CONFIG_HOME", scratch.root() + "/config"),
          runtimeDir("XDG_RUNTIME_DIR", makePrivateFolder(scratch.root() + "/runtime")),
          appPath(scratch.root() + "/Volumes/Lumora/Lumora.app") {
        platform::Files::createFolders(testHomeFolder);
        Installer::rereadTestHome();
    }

    // Leaves test mode for the rest of the test (HOME and the system root stay scratch folders).
    void leaveTestMode() {
        testHomeVariable.reset();
        noTestHome = std::make_unique<platform::Env::ScopedOverride>("LUMORA_TEST_HOME", std::nullopt);
        Installer::rereadTestHome();
    }

    // Lays out the app and uses it as the main bundle; its executable, when named, is a copy of
    // `program`.
    void useApp(const AppLayout& layout = {}, const std::string& program = "/bin/true") {
        platform::Files::removeAll(appPath);
        testsupport::writeFile(appPath + "/Contents/Info.plist", infoPlist(layout.identifier, "1", layout.executable));
        if (layout.executable) {
            const std::string executable = appPath + "/Contents/MacOS/" + *layout.executable;
            platform::Files::createFolders(platform::Paths::parent(executable));
            std::filesystem::copy_file(program, executable);
            ::chmod(executable.c_str(), 0755);
        }
        if (layout.carriesSaver) {
            writeSaver(bundledSaver(), layout.saverBuild);
            ASSERT_TRUE(platform::CodeSignature::seal(bundledSaver())) << "cannot seal the fixture saver";
        }
        mainBundle.reset();
        mainBundle = std::make_unique<platform::MainBundle::ScopedOverride>(appPath);
    }

    std::string bundledSaver() const { return appPath + "/Contents/Resources/Lumora.saver"; }

    // A saver already installed in the test home's Screen Savers folder.
    void installSaverByHand(const std::optional<std::string>& build, const std::string& name = "Lumora.saver") {
        writeSaver(platform::Paths::join(Installer::saversDir(), name), build, "installed earlier\n");
    }

    static std::string makePrivateFolder(const std::string& path) {
        platform::Files::createFolders(path);
        ::chmod(path.c_str(), 0700);
        return path;
    }

    TestHomeReread reread;  // destroyed last
    testsupport::ScratchEnvironment scratch;
    std::string testHomeFolder;
    std::optional<platform::Env::ScopedOverride> testHomeVariable;
    std::unique_ptr<platform::Env::ScopedOverride> noTestHome;
    platform::Env::ScopedOverride configHome;
    platform::Env::ScopedOverride runtimeDir;
    std::string appPath;
    std::unique_ptr<platform::MainBundle::ScopedOverride> mainBundle;
    platform::LogCapture log;
};

}  // namespace installertests
