// The idle start of a user's day against the same saver started by hand, on an Xvfb display and a
// session bus of its own, in a scratch home with no system root and no XDG folders named (every
// program takes the default root under the home):
//   day:     the desktop stand-ins laid out by scripts/desktop-stand-ins.sh, the saver chosen in the
//            wallpaper store, an idle time of 1 s, and the engine's daemon started from its autostart
//            entry as a log-in starts it (a fresh one each round); from the moment the idle time is
//            reached (1 s after the last pointer move, made once the daemon waits) to the saver's
//            first frame on screen (its colour at the screen's centre);
//   by hand: the engine started directly with the same saver bundle, as bench/engine_* do; from its
//            start to that first frame.
// The saver is the fixture saver of tests/fixtures/saver_bundles, whose one colour marks its frame.
// Rounds interleave the two (alternating which goes first); prints min/median/max of each and of the
// per-round ratio day / by hand, and the ratio of the medians. Aim: 1.2x or less.
//   day_in_the_life_bench [rounds (default 5, at least 5)]
#include "bench/support/BenchSupport.h"
#include "bench/support/OwnSession.h"
#include "tests/e2e/XDisplayTools.h"
#include "tests/e2e_day/AutostartEntries.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/OwnServers.h"
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/WallpaperStoreFixture.h"

#include "app/system/InstallerPaths.h"
#include "app/system/InstallerTestMode.h"
#include "app/system/SystemIdle.h"
#include "bench/support/BenchEnvironment.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/system/FileURL.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <sys/stat.h>

namespace {

constexpr int kWidth = 1280, kHeight = 800;
constexpr unsigned kKeycodeA = 38;
constexpr int kIdleSeconds = 1;
constexpr const char* kEngineEntry = "com.norvaworks.savers.platform.ScreenSaverEngine.desktop";
const QString kBuildDir = QStringLiteral(NORVA_BUILD_DIR);

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string saverBundle() { return (kBuildDir + "/tests/fixtures/saver_bundles/Normal.effect").toStdString(); }

// Whether the screen's centre shows the fixture saver's colour (40, 160, 220).
bool centreShowsSaver(e2e::XDisplayTools& x) { return x.rgbAt(kWidth / 2, kHeight / 2) == 0x28a0dc; }

// The wallpaper store with the fixture saver chosen for every screen-saver slot.
std::string storeChoosingTheSaver() {
    using testsupport::plist::dict;
    const platform::PlistNode slot =
        dict({{"Content", dict({{"Choices", platform::PlistArray{testsupport::saverChoice(platform::FileURL::fromPath(saverBundle()))}},
                                {"Shuffle", false}})},
              {"Type", "individual"}});
    return testsupport::plist::binary(dict({{"AllSpacesAndDisplays", dict({{"Idle", slot}})}}));
}

int daemonWaitingLines() {
    const std::string log = platform::Files::readBounded(platform::LogFile::path()).value_or("");
    int count = 0;
    for (auto at = log.find("daemon waiting"); at != std::string::npos; at = log.find("daemon waiting", at + 1)) ++count;
    return count;
}

void start(QProcess& process, const std::vector<std::string>& command) {
    QStringList arguments;
    for (auto each = command.begin() + 1; each != command.end(); ++each) arguments << QString::fromStdString(*each);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QString::fromStdString(command.front()), arguments);
    process.waitForStarted();
}

// SIGTERM, as a log-out sends it; SIGKILL when it does not end.
void endProcess(QProcess& process) {
    process.terminate();
    if (process.waitForFinished(5000)) return;
    process.kill();
    process.waitForFinished(5000);
}

// Ends the run on screen with a key (again while the engine still shows it).
void endRun(e2e::XDisplayTools& x) {
    testsupport::waitUntil([&] {
        x.pressKey(kKeycodeA);
        return testsupport::waitUntil([&] { return x.mappedTopLevelWindows() == 0; }, 200);
    }, 10000);
}

// The day: a fresh daemon from the autostart entry; the idle threshold to the first frame, -1 when
// it did not show.
double dayIdleStart(e2e::XDisplayTools& x, const std::vector<std::string>& daemonCommand, int round) {
    const int waitingBefore = daemonWaitingLines();
    QProcess daemon;
    start(daemon, daemonCommand);
    double sample = -1;
    if (testsupport::waitUntil([&] { return daemonWaitingLines() > waitingBefore; }, 10000)) {
        x.movePointer(kWidth / 2 + 20 + round % 2 * 40, kHeight / 2);
        const double thresholdAt = nowMs() + kIdleSeconds * 1000;
        if (testsupport::waitUntil([&] { return centreShowsSaver(x); }, 10000)) sample = nowMs() - thresholdAt;
        endRun(x);
    }
    endProcess(daemon);
    return sample;
}

// By hand: the engine started with the saver; its start to the first frame, -1 when it did not show.
double directStart(e2e::XDisplayTools& x) {
    QProcess direct;
    const double startedAt = nowMs();
    start(direct, {(kBuildDir + "/bundles/ScreenSaverEngine.app/Contents/MacOS/ScreenSaverEngine").toStdString(), saverBundle()});
    double sample = -1;
    if (testsupport::waitUntil([&] { return centreShowsSaver(x); }, 10000)) sample = nowMs() - startedAt;
    endRun(x);
    endProcess(direct);
    return sample;
}

void printSpread(const char* label, const std::vector<double>& samples, const char* unit) {
    const auto [least, most] = std::minmax_element(samples.begin(), samples.end());
    std::printf("%-46s min %8.2f  median %8.2f  max %8.2f %s  (", label, *least, benchsupport::median(samples), *most, unit);
    for (double sample : samples) std::printf(" %.2f", sample);
    std::printf(" )\n");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int rounds = std::max(5, argc > 1 ? std::atoi(argv[1]) : 5);

    testsupport::ScratchEnvironment scratch;
    const benchsupport::OwnSession session(kWidth, kHeight, scratch.home() + "/.runtime");
    if (!session.checkRunning()) return 1;
    for (const char* name : {"NORVA_SYSTEM_ROOT", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "WAYLAND_DISPLAY", "NORVA_EFFECT"})
        benchsupport::unsetEnvironment(name);
    Installer::rereadTestHome();

    QProcess prepare;
    prepare.setProcessChannelMode(QProcess::ForwardedChannels);
    prepare.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral(". \"$0\"; prepare_desktop_stand_ins \"$1\""),
                                           QStringLiteral(NORVA_SOURCE_DIR "/scripts/desktop-stand-ins.sh"), kBuildDir});
    if (!prepare.waitForFinished(30000) || prepare.exitCode() != 0) {
        std::fprintf(stderr, "the desktop stand-ins could not be laid out\n");
        return 1;
    }
    if (!platform::Files::writeAtomically(Installer::wallpaperStore(), storeChoosingTheSaver()) || !SystemIdle::set(kIdleSeconds)) {
        std::fprintf(stderr, "cannot choose the saver in %s or set the idle time\n", Installer::wallpaperStore().c_str());
        return 1;
    }
    std::vector<std::string> daemonCommand;
    for (const autostart::Entry& entry : autostart::sessionEntries())
        if (entry.fileName == kEngineEntry) daemonCommand = entry.command;
    if (daemonCommand.empty()) {
        std::fprintf(stderr, "no autostart entry %s in %s\n", kEngineEntry, autostart::folder().c_str());
        return 1;
    }

    e2e::XDisplayTools x(session.displayName());
    std::vector<double> day, byHand, ratios;
    for (int round = 0; round < rounds; ++round) {
        double idle = -1, direct = -1;
        if (round % 2 == 0) {
            idle = dayIdleStart(x, daemonCommand, round);
            direct = directStart(x);
        } else {
            direct = directStart(x);
            idle = dayIdleStart(x, daemonCommand, round);
        }
        if (idle < 0 || direct <= 0) {
            std::fprintf(stderr, "round %d: no first frame (day %.0f ms, by hand %.0f ms)\n", round + 1, idle, direct);
            return 1;
        }
        day.push_back(idle);
        byHand.push_back(direct);
        ratios.push_back(idle / direct);
    }
    std::printf("%d interleaved rounds, idle time %d s, saver %s\n", rounds, kIdleSeconds, saverBundle().c_str());
    printSpread("idle threshold to first frame (day, autostart)", day, "ms");
    printSpread("engine start to first frame (by hand)", byHand, "ms");
    printSpread("per-round ratio day / by hand", ratios, "x");
    benchsupport::printRatio("median day / median by hand (aim <= 1.2)", benchsupport::median(day), benchsupport::median(byHand));
    return 0;
}
