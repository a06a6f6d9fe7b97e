// The camera re-take scheduler's idle cost: this program started as "--scheduler" runs the app's
// scheduler (its 60 s timer; the settings hold nothing to take) in a Qt program on the offscreen
// platform, and as "--peer" an idle Qt program with one 60 s timer. Started without a mode, it runs
// both side by side for the same seconds (default 120) after a 2 s warm-up and prints, for each,
// the CPU seconds (utime+stime) and the wake-ups (voluntary context switches of all its threads), and the
// ratios scheduler / peer (aim: the same wake-ups).
//   camera_retake_idle_bench [seconds]
#include "bench/support/BenchEnvironment.h"
#include "app/capture/CameraEnv.h"
#include "app/foundation/NorvaSettingsFile.h"
#include "bench/support/ProcessUsage.h"
#include "tests/support/ScratchEnvironment.h"

#include <QDir>
#include <QGuiApplication>
#include <QTimer>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {


int runScheduler(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    testsupport::ScratchEnvironment scratch;
    NorvaSettingsFile::write({{"mercuryCamRetake", 0.0}, {"mercuryEnv", "camera"}});
    CameraEnv::startScheduler();
    std::signal(SIGTERM, [](int) { std::_Exit(0); });
    return QGuiApplication::exec();
}

int runPeer(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QTimer timer;
    timer.start(60000);
    std::signal(SIGTERM, [](int) { std::_Exit(0); });
    return QGuiApplication::exec();
}

pid_t spawn(const char* mode) {
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/proc/self/exe", "camera_retake_idle_bench", mode, static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    return pid;
}

}  // namespace

int main(int argc, char** argv) {
    benchsupport::setEnvironment("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strcmp(argv[1], "--scheduler") == 0) return runScheduler(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--peer") == 0) return runPeer(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 120;

    const pid_t scheduler = spawn("--scheduler");
    const pid_t peer = spawn("--peer");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const auto schedulerStart = benchsupport::usageOf(scheduler), peerStart = benchsupport::usageOf(peer);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const auto schedulerEnd = benchsupport::usageOf(scheduler), peerEnd = benchsupport::usageOf(peer);
    for (const pid_t pid : {scheduler, peer}) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }

    const double schedulerCpu = schedulerEnd.cpuSeconds - schedulerStart.cpuSeconds;
    const double peerCpu = peerEnd.cpuSeconds - peerStart.cpuSeconds;
    const long schedulerWakeups = schedulerEnd.wakeUps - schedulerStart.wakeUps;
    const long peerWakeups = peerEnd.wakeUps - peerStart.wakeUps;
    std::printf("over %d s: scheduler %.3f CPU s, %ld wake-ups; idle Qt peer with one 60 s timer %.3f CPU s, %ld wake-ups\n",
                seconds, schedulerCpu, schedulerWakeups, peerCpu, peerWakeups);
    std::printf("ratio scheduler / peer: wake-ups %.2f (aim: 1.00), CPU %s\n",
                peerWakeups > 0 ? static_cast<double>(schedulerWakeups) / peerWakeups : 0.0,
                peerCpu > 0 ? std::to_string(schedulerCpu / peerCpu).c_str() : "(peer used no measurable CPU)");
    return 0;
}
