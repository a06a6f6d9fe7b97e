// The camera re-take scheduler's idle cost: this program started as "--scheduler" runs the app's
// scheduler (its 60 s timer; the settings hold nothing to take) in a Qt program on the offscreen
// platform, and as "--peer" an idle Qt program with one 60 s timer. Started without a mode, it runs
// both side by side for the same seconds (default 120) after a 2 s warm-up and prints, for each,
// the CPU seconds (utime+stime) and the wake-ups (context switches of all its threads), and the
// ratios scheduler / peer (aim: the same wake-ups).
//   camera_retake_idle_bench [seconds]
#include "app/capture/CameraEnv.h"
#include "app/foundation/NorvaSettingsFile.h"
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

struct Usage {
    double cpuSeconds = 0;
    long wakeups = 0;
};

Usage usageOf(pid_t pid) {
    Usage usage;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) utime = std::stoull(field);
        if (index == 15) {
            stime = std::stoull(field);
            break;
        }
    }
    usage.cpuSeconds = static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        std::ifstream status(tasks.filePath(task + QStringLiteral("/status")).toStdString());
        for (std::string line; std::getline(status, line);) {
            if (line.find("ctxt_switches:") != std::string::npos) usage.wakeups += std::atol(line.substr(line.find(':') + 1).c_str());
        }
    }
    return usage;
}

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
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc > 1 && std::strcmp(argv[1], "--scheduler") == 0) return runScheduler(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--peer") == 0) return runPeer(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 120;

    const pid_t scheduler = spawn("--scheduler");
    const pid_t peer = spawn("--peer");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const Usage schedulerStart = usageOf(scheduler), peerStart = usageOf(peer);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const Usage schedulerEnd = usageOf(scheduler), peerEnd = usageOf(peer);
    for (const pid_t pid : {scheduler, peer}) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }

    const double schedulerCpu = schedulerEnd.cpuSeconds - schedulerStart.cpuSeconds;
    const double peerCpu = peerEnd.cpuSeconds - peerStart.cpuSeconds;
    const long schedulerWakeups = schedulerEnd.wakeups - schedulerStart.wakeups;
    const long peerWakeups = peerEnd.wakeups - peerStart.wakeups;
    std::printf("over %d s: scheduler %.3f CPU s, %ld wake-ups; idle Qt peer with one 60 s timer %.3f CPU s, %ld wake-ups\n",
                seconds, schedulerCpu, schedulerWakeups, peerCpu, peerWakeups);
    std::printf("ratio scheduler / peer: wake-ups %.2f (aim: 1.00), CPU %s\n",
                peerWakeups > 0 ? static_cast<double>(schedulerWakeups) / peerWakeups : 0.0,
                peerCpu > 0 ? std::to_string(schedulerCpu / peerCpu).c_str() : "(peer used no measurable CPU)");
    return 0;
}
