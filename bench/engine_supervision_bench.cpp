// The supervised engine on an Xvfb display and a session bus of its own, timed against peers in the
// same run (medians of several rounds):
//   1. input (an XTest key) to the screen back (the engine exited, no window mapped) for a healthy
//      saver and for one that spins in animateOneFrame, beside a bare host run (the saver loaded,
//      shown and ended in one process: the engine's host mode without a supervisor); and from the
//      crash of a saver that crashes at its fifth frame (its host process dead) to its windows gone
//      and to the engine's exit. Aim: under 1.5 s each; healthy within 1.2x of the bare run.
//   2. the daemon waiting 60 s (idle time 1200 s): CPU seconds and wake-ups per minute (voluntary
//      context switches of all its threads), beside engine_idle_peer, an idle Qt program on the
//      same display with one 10 s timer. Aim: CPU within 1.2x of the peer, no wake-ups without input.
//   3. idle to the first frame on screen (idle time 1 s, from the moment the threshold is reached
//      to the saver's colour at the screen's centre) against a direct start (from the start of the
//      engine to that colour). Aim: 1.2x or less.
//   engine_supervision_bench [rounds (default 5)] [daemon seconds (default 60)]
#include "bench/support/BenchSupport.h"
#include "bench/support/OwnSession.h"
#include "bench/support/ProcessUsage.h"
#include "tests/e2e/XDisplayTools.h"
#include "tests/support/OwnServers.h"
#include "tests/support/ScratchEnvironment.h"

#include "platform/core/Env.h"
#include "platform/core/Preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>


#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kWidth = 1280, kHeight = 800;
constexpr unsigned kKeycodeA = 38;
const QString kBuildDir = QStringLiteral(NORVA_BUILD_DIR);

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

QString engine() { return kBuildDir + "/bundles/ScreenSaverEngine.app/Contents/MacOS/ScreenSaverEngine"; }
QString fixture(const char* name) { return kBuildDir + "/tests/fixtures/saver_bundles/" + name; }

// Whether the screen's centre shows the fixture saver's colour (40, 160, 220).
bool centreShowsSaver(e2e::XDisplayTools& x) { return x.rgbAt(kWidth / 2, kHeight / 2) == 0x28a0dc; }


bool waitFor(const std::function<bool()>& done, double timeoutMs) {
    const double end = nowMs() + timeoutMs;
    while (!done()) {
        if (nowMs() > end) return false;
        sleepMs(1);
    }
    return true;
}

bool running(QProcess& process) {
    return process.state() != QProcess::NotRunning && !process.waitForFinished(0);
}

void endProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(5000)) process.kill();
    process.waitForFinished(5000);
}

bool deadOrZombie(pid_t pid);
pid_t childOf(pid_t parent);

struct BackTimes {
    double screenBack = -1;  // the host gone and no window mapped
    double engineExit = -1;  // the process started gone (after didstop, for a supervisor)
};

// One run from start to screen back; the key comes `settleMs` after the windows are up. The host is
// the started process's child (a supervised run) or the started process itself (a bare host).
BackTimes inputToScreenBack(e2e::XDisplayTools& x, const QStringList& arguments, int settleMs, bool supervised) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(engine(), arguments);
    BackTimes times;
    if (!waitFor([&] { return x.mappedTopLevelWindows() > 0; }, 10000)) return times;
    const pid_t started = static_cast<pid_t>(process.processId());
    const pid_t host = supervised ? childOf(started) : started;
    sleepMs(settleMs);
    const double keyAt = nowMs();
    x.pressKey(kKeycodeA);
    if (host > 0 && waitFor([&] { return deadOrZombie(host) && x.mappedTopLevelWindows() == 0; }, 10000))
        times.screenBack = nowMs() - keyAt;
    if (waitFor([&] { return !running(process); }, 10000)) times.engineExit = nowMs() - keyAt;
    endProcess(process);
    return times;
}

// The bare host: the engine's host mode started directly, its supervisor link a socket this bench
// holds (and never writes).
BackTimes bareHostInputToScreenBack(e2e::XDisplayTools& x, int settleMs) {
    int sockets[2];
    ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets);
    ::fcntl(sockets[1], F_SETFD, 0);
    const BackTimes ms = inputToScreenBack(
        x, {fixture("Normal.effect"), QStringLiteral("--host"), QString::number(sockets[1])}, settleMs, false);
    ::close(sockets[0]);
    ::close(sockets[1]);
    return ms;
}

pid_t childOf(pid_t parent) {
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const pid_t pid = entry.toInt(&isPid);
        if (!isPid) continue;
        std::ifstream stat("/proc/" + entry.toStdString() + "/stat");
        std::string line;
        std::getline(stat, line);
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(line.substr(close + 2));
        char state;
        pid_t ppid = 0;
        fields >> state >> ppid;
        if (ppid == parent) return pid;
    }
    return -1;
}

bool deadOrZombie(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const auto close = line.rfind(')');
    return close == std::string::npos || line.substr(close + 2, 1) == "Z";
}

struct CrashTimes {
    double toWindowsGone = -1, toExit = -1;
};

CrashTimes crashToScreenBack(e2e::XDisplayTools& x) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(engine(), {fixture("CrashAtFifth.effect")});
    process.waitForStarted();
    pid_t host = -1;
    waitFor([&] { return (host = childOf(static_cast<pid_t>(process.processId()))) > 0; }, 5000);
    CrashTimes times;
    if (host <= 0 || !waitFor([&] { return deadOrZombie(host); }, 10000)) return times;
    const double crashedAt = nowMs();
    waitFor([&] { return x.mappedTopLevelWindows() == 0; }, 10000);
    times.toWindowsGone = nowMs() - crashedAt;
    waitFor([&] { return !running(process); }, 10000);
    times.toExit = nowMs() - crashedAt;
    endProcess(process);
    return times;
}

benchsupport::ProcessUsage waitingUsage(const QString& program, const QStringList& arguments, int seconds) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    process.waitForStarted();
    sleepMs(3000);  // warm-up
    const pid_t pid = static_cast<pid_t>(process.processId());
    const benchsupport::ProcessUsage before = benchsupport::usageOf(pid);
    sleepMs(seconds * 1000);
    const benchsupport::ProcessUsage after = benchsupport::usageOf(pid);
    endProcess(process);
    return {after.cpuSeconds - before.cpuSeconds, after.wakeUps - before.wakeUps};
}

void printMedian(const char* label, const std::vector<double>& samples) {
    std::printf("%-58s median %8.1f ms  (", label, benchsupport::median(samples));
    for (double sample : samples) std::printf(" %.0f", sample);
    std::printf(" )\n");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int daemonSeconds = argc > 2 ? std::max(5, std::atoi(argv[2])) : 60;

    testsupport::ScratchEnvironment scratch;
    const benchsupport::OwnSession session(kWidth, kHeight, scratch.root() + "/runtime");
    if (!session.checkRunning()) return 1;
    e2e::XDisplayTools x(session.displayName());
    if (!x.isOpen()) return 1;
    x.movePointer(kWidth / 2, kHeight / 2);

    std::printf("engine supervision on a %dx%d Xvfb, %d round(s)\n", kWidth, kHeight, rounds);
    std::vector<double> healthy, healthyExit, spinning, spinningExit, bare, crashWindows, crashExit;
    for (int round = 0; round < rounds; ++round) {
        const BackTimes healthyRun = inputToScreenBack(x, {fixture("Normal.effect")}, 700, true);
        healthy.push_back(healthyRun.screenBack);
        healthyExit.push_back(healthyRun.engineExit);
        bare.push_back(bareHostInputToScreenBack(x, 700).screenBack);
        const BackTimes spinningRun = inputToScreenBack(x, {fixture("Spinning.effect")}, 700, true);
        spinning.push_back(spinningRun.screenBack);
        spinningExit.push_back(spinningRun.engineExit);
        const CrashTimes crash = crashToScreenBack(x);
        crashWindows.push_back(crash.toWindowsGone);
        crashExit.push_back(crash.toExit);
    }
    printMedian("key to screen back, healthy saver (supervised)", healthy);
    printMedian("key to screen back, healthy saver (bare host, peer)", bare);
    printMedian("key to engine exit, healthy saver (didstop posted)", healthyExit);
    printMedian("key to screen back, spinning saver (supervised)", spinning);
    printMedian("key to engine exit, spinning saver (didstop posted)", spinningExit);
    printMedian("host crash to windows gone", crashWindows);
    printMedian("host crash to engine exit (didstop posted)", crashExit);
    benchsupport::printRatio("healthy supervised / bare host (aim <= 1.2)", benchsupport::median(healthy),
                             benchsupport::median(bare));

    // The daemon waiting: no idle time set, so 1200 s.
    const benchsupport::ProcessUsage daemon = waitingUsage(engine(), {fixture("Normal.effect"), QStringLiteral("--daemon")}, daemonSeconds);
    const benchsupport::ProcessUsage peer = waitingUsage(QCoreApplication::applicationDirPath() + "/engine_idle_peer", {}, daemonSeconds);
    const double perMinute = 60.0 / daemonSeconds;
    std::printf("waiting %d s: daemon %.3f CPU s, %.1f wake-ups/min; idle Qt peer with a 10 s timer %.3f CPU s, %.1f wake-ups/min\n",
                daemonSeconds, daemon.cpuSeconds, daemon.wakeUps * perMinute, peer.cpuSeconds, peer.wakeUps * perMinute);
    benchsupport::printRatio("daemon / peer CPU (aim <= 1.2)", daemon.cpuSeconds + 0.001, peer.cpuSeconds + 0.001);

    // Idle to first frame against a direct start.
    platform::Preferences::setValue("idleTime", platform::PlistNode(1), "com.apple.screensaver",
                                    platform::Preferences::Host::Current);
    std::vector<double> idleStarts, directStarts;
    {
        QProcess daemonProcess;
        daemonProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        daemonProcess.setStandardOutputFile(QProcess::nullDevice());
        for (int step = 0; step < 10; ++step) {  // input while it starts
            x.movePointer(kWidth / 2 + step % 2 * 40, kHeight / 2);
            if (step == 0) daemonProcess.start(engine(), {fixture("Normal.effect"), QStringLiteral("--daemon")});
            sleepMs(150);
        }
        for (int round = 0; round < rounds; ++round) {
            x.movePointer(kWidth / 2 + (round % 2) * 40 + 20, kHeight / 2);
            const double thresholdAt = nowMs() + 1000;
            if (!waitFor([&] { return centreShowsSaver(x); }, 10000)) break;
            idleStarts.push_back(nowMs() - thresholdAt);
            sleepMs(700);
            x.pressKey(kKeycodeA);
            waitFor([&] { return x.mappedTopLevelWindows() == 0; }, 5000);
        }
        endProcess(daemonProcess);
    }
    for (int round = 0; round < rounds; ++round) {
        QProcess direct;
        direct.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        direct.setStandardOutputFile(QProcess::nullDevice());
        const double startedAt = nowMs();
        direct.start(engine(), {fixture("Normal.effect")});
        if (!waitFor([&] { return centreShowsSaver(x); }, 10000)) break;
        directStarts.push_back(nowMs() - startedAt);
        sleepMs(700);
        x.pressKey(kKeycodeA);
        direct.waitForFinished(5000);
        endProcess(direct);
    }
    printMedian("idle threshold to first frame (daemon)", idleStarts);
    printMedian("engine start to first frame (direct run, peer)", directStarts);
    benchsupport::printRatio("idle start / direct start (aim <= 1.2)", benchsupport::median(idleStarts),
                             benchsupport::median(directStarts));
    return 0;
}
