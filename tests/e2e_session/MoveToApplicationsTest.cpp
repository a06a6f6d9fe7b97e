// The move to Applications among several running copies of the built Lumora.app: this session's
// instance (listening in this session's runtime folder, on this session's display), the instance
// of another session (its own home, runtime folder and display) and a command-line mode run of
// this session. The copy that moves is this test process, a copy of the app that is not the
// session's instance. Only the session's instance is asked to quit, over its socket, and it quits;
// the others keep running; the copy moved to "<system root>/Applications/Lumora.app" starts and
// becomes the session's instance.
#include "tests/support/AppEnvironment.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/OwnServers.h"
#include "tests/support/ScratchEnvironment.h"

#include "app/system/AppInstance.h"
#include "app/system/InstallerRelocation.h"
#include "app/system/InstallerTestMode.h"
#include "platform/core/AppExit.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/system/ApplicationWorkspace.h"
#include "platform/system/MainBundle.h"
#include "platform/system/SessionInstance.h"
#include "platform/system/SingleInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <sys/stat.h>

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace Workspace = platform::ApplicationWorkspace;

constexpr const char* kAppIdentifier = "com.norvaworks.savers.helper";

// The bundle that holds the built app's executable.
std::string builtApp() {
    return platform::Paths::parent(platform::Paths::parent(platform::Paths::parent(NORVA_LUMORA_APP_EXECUTABLE)));
}

// Where one session's copies find their home, system root, runtime and XDG folders, display and bus.
struct Session {
    std::string folder;
    std::string display;
    std::string busAddress;

    std::string runtime() const { return folder + "/runtime"; }
    testsupport::AppPlaces places() const {
        return {.home = folder + "/home",
                .systemRoot = folder + "/root",
                .runtimeDir = runtime(),
                .configHome = folder + "/config",
                .dataHome = folder + "/data",
                .display = display,
                .busAddress = busAddress};
    }
    std::string instanceSocket() const {
        const platform::Env::ScopedOverride inRuntime("XDG_RUNTIME_DIR", runtime());
        return platform::SingleInstance::socketPath(AppInstance::kName);
    }
};

std::string unifiedLogOf(const Session& session) {
    return platform::Files::readBounded(session.folder + "/home/Library/Logs/NorvaSavers/unified.log").value_or("");
}

class MoveToApplications : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display_.isRunning()) << display_.failure();
        ASSERT_TRUE(otherDisplay_.isRunning()) << otherDisplay_.failure();
        ASSERT_TRUE(bus_.isRunning()) << bus_.failure();
        for (const Session* session : {&session_, &otherSession_}) {
            ASSERT_TRUE(platform::Files::createFolders(session->folder + "/home"));
            ASSERT_EQ(::mkdir(session->runtime().c_str(), 0700), 0);
        }
        // This process plays a copy of the app in this session, started from the build folder;
        // what it starts (the moved copy) lives in this session too.
        const testsupport::AppPlaces places = session_.places();
        for (const auto& [name, value] : std::vector<std::pair<const char*, std::optional<std::string>>>{
                 {"HOME", places.home},
                 {"NORVA_SYSTEM_ROOT", places.systemRoot},
                 {"XDG_RUNTIME_DIR", places.runtimeDir},
                 {"XDG_CONFIG_HOME", places.configHome},
                 {"XDG_DATA_HOME", places.dataHome},
                 {"DISPLAY", places.display},
                 {"QT_QPA_PLATFORM", "xcb"},
                 {"DBUS_SESSION_BUS_ADDRESS", places.busAddress},
                 {"LUMORA_TEST_HOME", std::nullopt},
                 {"LUMORA_MAIN_BUNDLE", std::nullopt}})
            overrides_.push_back(std::make_unique<platform::Env::ScopedOverride>(name, value));
        Installer::rereadTestHome();
        platform::AppExit::resetForTesting();
    }

    void TearDown() override {
        if (movedCopy_ && Workspace::terminate(*movedCopy_))
            testsupport::waitUntil([this] { return Workspace::isTerminated(*movedCopy_); }, 10000);
        if (movedCopy_ && !Workspace::isTerminated(*movedCopy_)) Workspace::forceTerminate(*movedCopy_);
        for (QProcess& process : copies_) {
            process.terminate();
            if (!process.waitForFinished(10000)) process.kill();
        }
        overrides_.clear();
        Installer::rereadTestHome();
    }

    QProcess& startCopy(const Session& session, const QStringList& arguments) {
        QProcess& process = copies_.emplace_back();
        process.setProcessEnvironment(testsupport::appEnvironment(session.places()));
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral(NORVA_LUMORA_APP_EXECUTABLE), arguments);
        return process;
    }

    // The process listening on this session's socket, when it is a running Lumora.app.
    std::optional<Workspace::RunningApplication> sessionInstance() const {
        if (!platform::Files::exists(session_.instanceSocket())) return std::nullopt;
        const auto listener = platform::SessionInstance::connect(AppInstance::kName);
        return listener ? Workspace::runningApplication(listener->pid(), kAppIdentifier) : std::nullopt;
    }

    testsupport::ScratchEnvironment scratch_;
    testsupport::XvfbServer display_;
    testsupport::XvfbServer otherDisplay_;
    testsupport::SessionBusServer bus_;
    Session session_{scratch_.root() + "/session", display_.name(), bus_.busAddress()};
    Session otherSession_{scratch_.root() + "/other-session", otherDisplay_.name(), bus_.busAddress()};
    std::vector<std::unique_ptr<platform::Env::ScopedOverride>> overrides_;
    std::list<QProcess> copies_;
    std::optional<Workspace::RunningApplication> movedCopy_;
};

TEST_F(MoveToApplications, OnlyThisSessionsInstanceQuitsAndTheMovedCopyTakesItsPlace) {
    QProcess& instance = startCopy(session_, {QStringLiteral("--background")});
    QProcess& otherInstance = startCopy(otherSession_, {QStringLiteral("--background")});
    const QString picture = QString::fromStdString(scratch_.root() + "/settings.png");
    QProcess& commandLineRun = startCopy(
        session_, {QStringLiteral("--settings-shot"), QStringLiteral("general"), picture, QStringLiteral("600")});
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const auto listener = sessionInstance();
        return listener && listener->pid == instance.processId() &&
               platform::Files::exists(otherSession_.instanceSocket());
    }, 30000)) << "the two instances did not start listening";
    // The session's instance has finished its launch (the menu-bar icon's report comes a moment
    // after it), so it reads the request at once.
    ASSERT_TRUE(testsupport::waitUntil([this] {
        return unifiedLogOf(session_).find("helper menu bar icon at") != std::string::npos;
    }, 30000)) << unifiedLogOf(session_);
    ASSERT_EQ(commandLineRun.state(), QProcess::Running);

    {
        const platform::MainBundle::ScopedOverride fromTheBuildFolder(builtApp());
        Installer::moveToApplicationsAndRelaunch();
    }
    EXPECT_TRUE(platform::AppExit::requested());
    QCoreApplication::processEvents();  // the posted exit meets no event loop
    platform::AppExit::resetForTesting();

    EXPECT_TRUE(testsupport::waitUntil([&] { return instance.state() == QProcess::NotRunning; }, 10000));
    EXPECT_NE(unifiedLogOf(session_).find("second launch: asked to quit by a copy that moves the app"),
              std::string::npos)
        << unifiedLogOf(session_);
    EXPECT_EQ(otherInstance.state(), QProcess::Running) << "another session's instance ended";
    EXPECT_EQ(commandLineRun.state(), QProcess::Running) << "the command-line run ended";
    EXPECT_EQ(unifiedLogOf(otherSession_).find("asked to quit"), std::string::npos);

    const std::string moved = platform::Paths::system("/Applications/Lumora.app/Contents/MacOS/Lumora");
    ASSERT_TRUE(testsupport::waitUntil([&] {
        movedCopy_ = sessionInstance();
        return movedCopy_ && movedCopy_->executablePath == moved;
    }, 30000)) << "the moved copy did not become the session's instance: "
               << (movedCopy_ ? movedCopy_->executablePath : "none");
}

}  // namespace
