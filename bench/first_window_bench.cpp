// Lumora.app's first windows, from launch to the MapNotify of the titled window, against
// first_window_peer, a bare Qt program that decodes the 13 installed effects' preview JPEGs at
// thumbnail size and maps a 900 x 640 window with a line of text. Each side is a fresh process, ended with SIGTERM once
// its window maps; the sides alternate in every round, the page cache warm. Two cases:
//   settings   a returning user (setup done, 13 effects installed): "Lumora Settings"
//   first run  a new home (nothing installed): "Lumora Setup", the saver installing meanwhile
// Prints min / median / max per side over the rounds and the ratio of the medians (aim: 1.5x or
// less). Runs on the X display in DISPLAY (scripts/with-session.sh gives a private one), in scratch
// HOME, NORVA_SYSTEM_ROOT and XDG folders.
//   first_window_bench [rounds (default: 7)]
#include "bench/support/BenchSupport.h"
#include "bench/support/EffectBundles.h"
#include "bench/support/SetUpHome.h"
#include "bench/support/BenchEnvironment.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <spawn.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kEffects = 13;
constexpr double kMapTimeoutSeconds = 30;

const std::string kAppBundle = NORVA_BUILD_DIR "/bundles/Lumora.app";
const std::string kApp = kAppBundle + "/Contents/MacOS/Lumora";
const std::string kPeer = NORVA_BUILD_DIR "/bench/first_window_peer";

// The window's name, or empty.
std::string windowName(Display* display, Window window) {
    char* name = nullptr;
    std::string text;
    if (XFetchName(display, window, &name) && name) text = name;
    if (name) XFree(name);
    return text;
}

// Seconds from before the launch to the MapNotify of a window titled `title`; the program is then
// ended with SIGTERM. Negative when none mapped in time.
double secondsToMap(Display* display, const std::vector<std::string>& command, const std::string& title) {
    std::vector<char*> arguments;
    for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) return -1;
    double seconds = -1;
    const int fd = ConnectionNumber(display);
    while (seconds < 0) {
        const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (waited > kMapTimeoutSeconds) break;
        while (XPending(display) && seconds < 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && windowName(display, event.xmap.window) == title)
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        if (seconds >= 0) break;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval tick{0, 100000};
        select(fd + 1, &readable, nullptr, nullptr, &tick);
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return seconds;
}

struct Side {
    std::vector<double> milliseconds;
    void add(double seconds) { milliseconds.push_back(seconds * 1000); }
    void print(const char* name) const {
        const auto [low, high] = std::minmax_element(milliseconds.begin(), milliseconds.end());
        std::printf("  %-10s min %7.1f  median %7.1f  max %7.1f ms\n", name, *low, benchsupport::median(milliseconds),
                    *high);
    }
};

// The preview pictures of the installed effects.
std::vector<std::string> previewPictures() {
    std::vector<std::string> pictures;
    for (const std::string& folder : {benchsupport::saverEffects(), benchsupport::userEffects()})
        for (const std::string& bundle : platform::Files::listFolder(folder)) {
            const std::string picture = platform::Paths::join(folder, bundle) + "/Contents/Resources/preview.jpg";
            if (platform::Files::isRegularFile(picture)) pictures.push_back(picture);
        }
    return pictures;
}

void report(const char* what, const Side& lumora, const Side& peer) {
    std::printf("%s, launch to MapNotify over %zu rounds:\n", what, lumora.milliseconds.size());
    lumora.print("Lumora");
    peer.print("bare peer");
    benchsupport::printRatio("  ratio of the medians Lumora / peer (aim: 1.5x or less)",
                             benchsupport::median(lumora.milliseconds), benchsupport::median(peer.milliseconds));
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 7;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_window_bench: no X display (run it through scripts/with-session.sh)\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    benchsupport::setEnvironment("QT_QPA_PLATFORM", "xcb");

    char pattern[] = "/tmp/norva-first-window.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string scratch = pattern;

    // A returning user: set up, 13 effects installed.
    benchsupport::useScratchHome(scratch + "/settings");
    if (const std::string failure = benchsupport::prepareSetUpHome(kAppBundle, kEffects); !failure.empty()) {
        std::fprintf(stderr, "first_window_bench: %s\n", failure.c_str());
        return 1;
    }
    std::vector<std::string> peer{kPeer, "Lumora Settings"};
    for (const std::string& picture : previewPictures()) peer.push_back(picture);
    std::printf("%zu preview pictures; Xvfb %dx%d\n", peer.size() - 2, DisplayWidth(display, 0),
                DisplayHeight(display, 0));
    Side settings, settingsPeer;
    for (int round = 0; round < rounds; ++round) {
        settings.add(secondsToMap(display, {kApp}, "Lumora Settings"));
        settingsPeer.add(secondsToMap(display, peer, "Lumora Settings"));
    }

    // A new user in a fresh home each round: the setup window, the saver installing.
    Side setup, setupPeer;
    peer[1] = "Lumora Setup";
    for (int round = 0; round < rounds; ++round) {
        const std::string home = scratch + "/first-run-" + std::to_string(round);
        benchsupport::useScratchHome(home);
        setup.add(secondsToMap(display, {kApp}, "Lumora Setup"));
        setupPeer.add(secondsToMap(display, peer, "Lumora Setup"));
    }
    platform::Files::removeAll(scratch);
    XCloseDisplay(display);

    for (const Side* side : {&settings, &settingsPeer, &setup, &setupPeer}) {
        if (std::any_of(side->milliseconds.begin(), side->milliseconds.end(), [](double ms) { return ms < 0; })) {
            std::fprintf(stderr, "first_window_bench: a window did not map within %.0f s\n", kMapTimeoutSeconds);
            return 1;
        }
    }
    report("settings window (returning user)", settings, settingsPeer);
    report("setup window (first run)", setup, setupPeer);
    return 0;
}
