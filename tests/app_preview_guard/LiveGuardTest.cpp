// The crash guard is made once per process, so every case runs the guard in child processes of
// this binary (the DISABLED_ tests below) sharing one scratch HOME, the way successive runs of the
// app share their defaults.
#include "app/preview/LiveGuard.h"


#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Preferences.h"
#include "platform/saver/ScreenSaverView.h"
#include "tests/support/ChildTest.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>
#include <map>
#include <cstdio>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {

EffectInfo fixtureEffect(const std::string& bundle, const std::string& id) {
    EffectInfo effect;
    effect.id = id;
    effect.name = bundle;
    effect.url = std::string(NORVA_SAVER_FIXTURES_DIR) + "/" + bundle;
    return effect;
}

EffectInfo normalEffect() { return fixtureEffect("Normal.effect", "com.norvaworks.savers.effect.fixture-normal"); }
EffectInfo crashingEffect() {
    return fixtureEffect("CrashOnDemand.effect", "com.norvaworks.savers.effect.fixture-crash-on-demand");
}

std::string versionOf(const EffectInfo& effect, const std::string& executable) {
    struct stat status {};
    if (::stat((effect.url + "/Contents/MacOS/" + executable).c_str(), &status) != 0) return "?";
    return std::to_string(static_cast<long long>(status.st_mtim.tv_sec));
}

// A child run of one DISABLED_ test of this binary.
class Child {
public:
    // `variables`: added to the child's environment.
    explicit Child(const QString& test, const std::map<QString, QString>& variables = {}) {
        auto environment = testsupport::childTestEnvironment();
        for (const auto& [name, value] : variables) environment.insert(name, value);
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QCoreApplication::applicationFilePath(),
                       {"--gtest_also_run_disabled_tests", "--gtest_filter=LiveGuardChild." + test});
    }
    ~Child() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }

    // Waits until the child printed the line.
    bool waitFor(const QString& line) {
        while (!output_.contains(line + "\n")) {
            if (!process_.waitForReadyRead(20000)) return false;
            output_ += QString::fromLocal8Bit(process_.readAll());
        }
        return true;
    }
    void signal(int number) { ::kill(static_cast<pid_t>(process_.processId()), number); }
    bool finish() {
        const bool finished = process_.waitForFinished(20000);
        output_ += QString::fromLocal8Bit(process_.readAll());
        return finished;
    }
    QProcess& process() { return process_; }
    const QString& output() const { return output_; }
    // The value of the child's "<name>=<value>" line.
    QString value(const QString& name) const {
        const auto match = QRegularExpression("^" + name + "=(.*)$", QRegularExpression::MultilineOption).match(output_);
        return match.hasMatch() ? match.captured(1) : QStringLiteral("<missing>");
    }

private:
    QProcess process_;
    QString output_;
};

// What a new run's guard finds.
struct GuardState {
    QString crashed, inFlight, errorLines;
};
GuardState nextRunState() {
    Child child("DISABLED_ReportState");
    EXPECT_TRUE(child.finish()) << child.output().toStdString();
    EXPECT_EQ(child.process().exitCode(), 0) << child.output().toStdString();
    return {child.value("crashed"), child.value("inflight"), child.value("errors")};
}

class LiveGuardRuns : public ::testing::Test {
protected:
    testsupport::ScratchEnvironment scratch;
};

TEST_F(LiveGuardRuns, AKilledLiveRunBlocksItsBuildAtTheNextRunWhichLogsItOnce) {
    const std::string key = "com.norvaworks.savers.effect.fixture-normal|" + versionOf(normalEffect(), "Normal");
    {
        Child live("DISABLED_GoLiveAndWait");
        ASSERT_TRUE(live.waitFor("live")) << live.output().toStdString();
        live.signal(SIGKILL);
        ASSERT_TRUE(live.finish());
        EXPECT_EQ(live.process().exitStatus(), QProcess::CrashExit);
    }
    const GuardState next = nextRunState();
    EXPECT_EQ(next.crashed.toStdString(), key);
    EXPECT_EQ(next.inFlight, "none");
    EXPECT_EQ(next.errorLines, "1");

    const GuardState after = nextRunState();  // the note is gone: nothing new, no line, no duplicate
    EXPECT_EQ(after.crashed.toStdString(), key);
    EXPECT_EQ(after.errorLines, "0");
}

TEST_F(LiveGuardRuns, ACrashAtLoadInTheInitialiserOrInStartAnimationIsCaught) {
    const std::string key =
        "com.norvaworks.savers.effect.fixture-crash-on-demand|" + versionOf(crashingEffect(), "CrashOnDemand");
    for (const QString moment : {"load", "init", "start"}) {
        SCOPED_TRACE(moment.toStdString());
        scratch.renew();
        Child crashing("DISABLED_StartCrashingEffect", {{"NORVA_FIXTURE_CRASH", moment}});
        ASSERT_TRUE(crashing.finish());
        EXPECT_EQ(crashing.process().exitStatus(), QProcess::CrashExit) << crashing.output().toStdString();
        const GuardState next = nextRunState();
        EXPECT_EQ(next.crashed.toStdString(), key);
        EXPECT_EQ(next.errorLines, "1");
    }
}

TEST_F(LiveGuardRuns, SigtermClearsTheNoteAndExitsZeroAndChildrenKeepTheDefaultDisposition) {
    Child live("DISABLED_GoLiveAndWait");
    ASSERT_TRUE(live.waitFor("live")) << live.output().toStdString();
    live.signal(SIGTERM);
    ASSERT_TRUE(live.finish());
    EXPECT_EQ(live.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(live.process().exitCode(), 0) << live.output().toStdString();
    EXPECT_EQ(live.value("child-ignores-sigterm"), "false");

    const GuardState next = nextRunState();
    EXPECT_EQ(next.crashed, "");
    EXPECT_EQ(next.inFlight, "none");
    EXPECT_EQ(next.errorLines, "0");
}

TEST_F(LiveGuardRuns, QuittingWhileLiveLeavesNoNote) {
    Child quitting("DISABLED_GoLiveAndQuit");
    ASSERT_TRUE(quitting.finish());
    EXPECT_EQ(quitting.process().exitCode(), 0) << quitting.output().toStdString();
    EXPECT_EQ(quitting.value("inflight-while-live"), "set");
    const GuardState next = nextRunState();
    EXPECT_EQ(next.crashed, "");
    EXPECT_EQ(next.inFlight, "none");
}

TEST_F(LiveGuardRuns, AnotherRunningProcesssNoteIsNotACrashAndStaysItsOwn) {
    Child live("DISABLED_GoLiveAndWait");
    ASSERT_TRUE(live.waitFor("live")) << live.output().toStdString();

    Child other("DISABLED_EndOthersNote");  // a second process ends without a note of its own
    ASSERT_TRUE(other.finish());
    EXPECT_EQ(other.process().exitCode(), 0) << other.output().toStdString();

    const GuardState beside = nextRunState();
    EXPECT_EQ(beside.crashed, "");
    EXPECT_TRUE(beside.inFlight.startsWith("com.norvaworks.savers.effect.fixture-normal|")) << beside.inFlight.toStdString();
    EXPECT_EQ(beside.errorLines, "0");

    live.signal(SIGTERM);
    ASSERT_TRUE(live.finish());
    EXPECT_EQ(nextRunState().inFlight, "none");
}

TEST_F(LiveGuardRuns, RetryLiftsOnlyTheCurrentBuildAndALeftoverAlreadyBlockedIsNotAddedTwice) {
    const std::string key = "com.norvaworks.savers.effect.fixture-normal|" + versionOf(normalEffect(), "Normal");
    platform::Defaults defaults = platform::Defaults::standard();
    platform::PlistArray blocked{platform::PlistNode(std::string("old|1")), platform::PlistNode(key)};
    ASSERT_TRUE(defaults.set(LiveGuard::kCrashedKey, platform::PlistNode(blocked)));
    ASSERT_TRUE(defaults.set(LiveGuard::kInFlightKey, platform::PlistNode(key)));  // no process id: an old note

    Child child("DISABLED_RetryNormal");
    ASSERT_TRUE(child.finish());
    EXPECT_EQ(child.process().exitCode(), 0) << child.output().toStdString();
    EXPECT_EQ(nextRunState().crashed, "old|1");
}

TEST_F(LiveGuardRuns, TheNoteIsWrittenAndErasedInOneWriteEach) {
    Child child("DISABLED_CountNoteWrites");
    ASSERT_TRUE(child.finish());
    EXPECT_EQ(child.process().exitCode(), 0) << child.output().toStdString();
    EXPECT_EQ(child.value("begin-writes"), "1");
    EXPECT_EQ(child.value("note-pid"), child.value("own-pid"));
    EXPECT_EQ(child.value("end-writes"), "1");
    EXPECT_EQ(child.value("note-after-end"), "none");
}

}  // namespace

// --- child runs ---

namespace {

std::string joined(const std::vector<std::string>& keys) {
    std::string text;
    for (const auto& key : keys) text += (text.empty() ? "" : ",") + key;
    return text;
}

bool newChildIgnoresSigterm() {
    QProcess child;
    child.start("/bin/grep", {"SigIgn", "/proc/self/status"});
    child.waitForFinished(10000);
    const QString line = QString::fromLatin1(child.readAll()).section(':', 1).trimmed();
    bool ok = false;
    const qulonglong mask = line.toULongLong(&ok, 16);
    return !ok || (mask & (1ull << (SIGTERM - 1))) != 0;
}

}  // namespace

TEST(LiveGuardChild, DISABLED_ReportState) {
    platform::LogCapture capture;
    LiveGuard& guard = LiveGuard::shared();
    int errors = 0;
    for (const auto& line : capture.lines()) errors += line.level == platform::LogLevel::Error;
    std::printf("crashed=%s\ninflight=%s\nerrors=%d\n", joined(guard.crashed()).c_str(),
                guard.defaults().string(LiveGuard::kInFlightKey).value_or("none").c_str(), errors);
}

TEST(LiveGuardChild, DISABLED_GoLiveAndWait) {
    LiveGuard& guard = LiveGuard::shared();
    auto started = guard.makeEffectView(normalEffect(), QRectF(0, 0, 64, 48));
    ASSERT_TRUE(started.view) << started.reason;
    started.view->startAnimation();
    std::printf("child-ignores-sigterm=%s\nlive\n", newChildIgnoresSigterm() ? "true" : "false");
    std::fflush(stdout);
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST(LiveGuardChild, DISABLED_GoLiveAndQuit) {
    LiveGuard& guard = LiveGuard::shared();
    auto started = guard.makeEffectView(normalEffect(), QRectF(0, 0, 64, 48));
    ASSERT_TRUE(started.view) << started.reason;
    std::printf("inflight-while-live=%s\n", guard.defaults().string(LiveGuard::kInFlightKey) ? "set" : "absent");
    started.view.release();  // still live when the process exits
}

TEST(LiveGuardChild, DISABLED_StartCrashingEffect) {
    auto started = LiveGuard::shared().makeEffectView(crashingEffect(), QRectF(0, 0, 64, 48));
    ASSERT_TRUE(started.view) << started.reason;
    started.view->startAnimation();
    FAIL() << "the effect did not crash";
}

// Every write of a preference file replaces it by a rename: the journal of writes is the folder's
// list of files moved into place under the domain's name.
class DomainWrites {
public:
    explicit DomainWrites(const platform::Defaults& defaults)
        : path_(platform::Preferences::domainPath(defaults.domain(), platform::Preferences::Host::Any)) {
        platform::Files::createFolders(platform::Paths::parent(path_));
        watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ::inotify_add_watch(watch_, platform::Paths::parent(path_).c_str(), IN_MOVED_TO);
    }
    ~DomainWrites() { ::close(watch_); }

    // The writes since the last call.
    int take() {
        int writes = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = ::read(watch_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && path_.ends_with("/" + std::string(event->name))) ++writes;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return writes;
    }

private:
    std::string path_;
    int watch_ = -1;
};

TEST(LiveGuardChild, DISABLED_CountNoteWrites) {
    LiveGuard& guard = LiveGuard::shared();
    DomainWrites writes(guard.defaults());
    guard.begin(normalEffect());
    std::printf("begin-writes=%d\nnote-pid=%lld\nown-pid=%lld\n", writes.take(),
                static_cast<long long>(guard.defaults().integer(LiveGuard::kInFlightProcessKey).value_or(-1)),
                static_cast<long long>(::getpid()));
    guard.end();
    std::printf("end-writes=%d\nnote-after-end=%s\n", writes.take(),
                guard.defaults().string(LiveGuard::kInFlightKey).value_or("none").c_str());
}

TEST(LiveGuardChild, DISABLED_EndOthersNote) {
    LiveGuard& guard = LiveGuard::shared();
    ASSERT_TRUE(guard.defaults().string(LiveGuard::kInFlightKey));
    guard.end();
    EXPECT_TRUE(guard.defaults().string(LiveGuard::kInFlightKey));
    EXPECT_TRUE(guard.crashed().empty());
}

TEST(LiveGuardChild, DISABLED_RetryNormal) {
    LiveGuard& guard = LiveGuard::shared();
    const EffectInfo effect = normalEffect();
    ASSERT_EQ(guard.crashed().size(), 2u);  // the leftover was blocked already
    EXPECT_TRUE(guard.isBlocked(effect));
    EXPECT_FALSE(guard.defaults().string(LiveGuard::kInFlightKey));
    int changes = 0;
    QObject::connect(&guard, &LiveGuard::crashedChanged, [&] { ++changes; });
    guard.retry(effect);
    EXPECT_FALSE(guard.isBlocked(effect));
    EXPECT_EQ(changes, 1);

    // A failed start leaves no note.
    auto failed = guard.makeEffectView(fixtureEffect("GivesNothing.effect", "x.gives-nothing"), QRectF(0, 0, 8, 8));
    EXPECT_EQ(failed.failure, LiveGuard::StartFailure::initFailed);
    auto missing = guard.makeEffectView(fixtureEffect("Absent.effect", "x.absent"), QRectF(0, 0, 8, 8));
    EXPECT_EQ(missing.failure, LiveGuard::StartFailure::cannotLoad);
    EXPECT_FALSE(guard.defaults().string(LiveGuard::kInFlightKey));
    EXPECT_EQ(guard.key(fixtureEffect("Absent.effect", "x.absent")), "x.absent|?");
}

