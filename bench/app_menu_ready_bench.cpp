// Lumora.app's launch to a ready menu-bar item, against app_menu_ready_peer, a bare QApplication
// program that builds one tray icon and a menu of the same entries. Each side runs as a fresh
// process, timed from before its launch to the "ready" line it prints; the two alternate in every
// round. Prints the medians over the rounds and the ratio Lumora / peer (aim: 2x or less).
//
// The Lumora side is this program started as "--lumora": the app's own program entry steps
// (app/shell/program/Program.h) for a launch with "--background" (no first window): the
// desktop-snapshot state, the application, the single running copy, then the normal start-up on
// the real services. Once the
// delegate has finished launching, the menu-bar item's menu is built as its opening builds it
// (MenuBarController::fill) and "ready" is printed; SIGTERM then ends it through the app's quit path.
//
// Both run on the offscreen platform in one scratch HOME / NORVA_SYSTEM_ROOT / XDG_RUNTIME_DIR where
// setup is done (bench/support/SetUpHome.h) and 13 effects are installed.
//   app_menu_ready_bench [rounds (default: 15)]
//   app_menu_ready_bench --prepare <folder>   only lays out such a home in <folder>/home, <folder>/system
#include "app/shell/menus/MenuBarController.h"
#include "app/shell/program/AppDelegate.h"
#include "app/shell/program/MenuBarApp.h"
#include "app/shell/program/Program.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/SetUpHome.h"
#include "bench/support/BenchEnvironment.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"

#include <QApplication>
#include <QMenu>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kEffects = 13;
constexpr int kReadyTimeoutMilliseconds = 30000;

const std::string kAppBundle = NORVA_BUILD_DIR "/bundles/Lumora.app";
const std::string kPeer = NORVA_BUILD_DIR "/bench/app_menu_ready_peer";

int runLumora(int argc, char** argv) {
    Program::prepareProcess();
    QApplication application(argc, argv);
    Program::prepareApplication(application);
    const QStringList arguments{QApplication::applicationFilePath(), QStringLiteral("--background")};
    return Program::runMenuBarApp(application, arguments, [](MenuBarApp& menuBarApp) {
        MenuBarController& menuBar = menuBarApp.delegate()->menuBar();
        if (!menuBar.statusMenu()) {
            std::fprintf(stderr, "app_menu_ready_bench: the app shows no menu-bar item\n");
            QCoreApplication::exit(1);
            return;
        }
        menuBar.fill(*menuBar.statusMenu(), false);
        std::printf("ready %d entries\n", static_cast<int>(menuBar.statusMenu()->actions().size()));
        std::fflush(stdout);
    });
}

// The scratch folders of one home, with the built app as the main bundle.
void useHome(const std::string& folder) {
    benchsupport::useScratchHome(folder);
    benchsupport::setEnvironment("LUMORA_MAIN_BUNDLE", kAppBundle);
}

int prepare(const std::string& folder) {
    useHome(folder);
    const std::string failure = benchsupport::prepareSetUpHome(kAppBundle, kEffects);
    if (!failure.empty()) std::fprintf(stderr, "app_menu_ready_bench: %s\n", failure.c_str());
    return failure.empty() ? 0 : 1;
}

// Seconds from before the launch to the child's first line starting with "ready"; the child is
// then ended with SIGTERM. Negative when it printed none in time or did not end cleanly.
double secondsToReady(const std::vector<std::string>& command) {
    int output[2];
    if (pipe(output) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::vector<char*> arguments;
    for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        return -1;
    }
    std::string text;
    double seconds = -1;
    while (seconds < 0) {
        const auto waited = std::chrono::steady_clock::now() - start;
        const int left = kReadyTimeoutMilliseconds - static_cast<int>(
                                                         std::chrono::duration_cast<std::chrono::milliseconds>(waited).count());
        pollfd readable{output[0], POLLIN, 0};
        if (left <= 0 || poll(&readable, 1, left) <= 0) break;
        char buffer[256];
        const ssize_t read = ::read(output[0], buffer, sizeof buffer);
        if (read <= 0) break;
        text.append(buffer, static_cast<std::size_t>(read));
        if (text.rfind("ready", 0) == 0 && text.find('\n') != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    close(output[0]);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--lumora") == 0) return runLumora(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "--prepare") == 0) return prepare(argv[2]);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    char pattern[] = "/tmp/norva-menu-ready.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string scratch = pattern;
    if (prepare(scratch) != 0) return 1;
    benchsupport::setEnvironment("QT_QPA_PLATFORM", "offscreen");

    const std::vector<std::string> lumora{"/proc/self/exe", "--lumora"};
    std::vector<std::string> peer{kPeer};
    for (const std::string& name : benchsupport::installedEffectNames()) peer.push_back(name);
    std::printf("%d installed effects; %d rounds, each side a fresh process, offscreen\n",
                static_cast<int>(peer.size() - 1), rounds);

    std::vector<double> lumoraSeconds, peerSeconds;
    for (int round = 0; round < rounds; ++round) {
        const double ours = secondsToReady(lumora);
        const double bare = secondsToReady(peer);
        if (ours < 0 || bare < 0) {
            std::fprintf(stderr, "app_menu_ready_bench: round %d: %s gave no ready line or failed\n", round + 1,
                         ours < 0 ? "Lumora" : "the peer");
            platform::Files::removeAll(scratch);
            return 1;
        }
        lumoraSeconds.push_back(ours);
        peerSeconds.push_back(bare);
    }
    const double ours = benchsupport::median(lumoraSeconds) * 1000;
    const double bare = benchsupport::median(peerSeconds) * 1000;
    std::printf("launch to menu ready, median: Lumora %.1f ms, bare Qt tray and menu %.1f ms\n", ours, bare);
    benchsupport::printRatio("ratio Lumora / peer (aim: 2x or less)", ours, bare);
    platform::Files::removeAll(scratch);
    return 0;
}
