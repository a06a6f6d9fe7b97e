// The corner edits of bench/daemon_corner_edits.sh: `daemon_corner_edits_driver <count>` writes the
// top-left hot corner <count> times, alternating "Start screen saver" and "Disable screen saver",
// each write with the Dock restart the settings window's model makes (HotCorners::apply), in the
// HOME and runtime folder it is given. Prints how many restarts reached a registered Dock; exits 1
// when one did not.
#include "app/system/HelperLogGlobal.h"
#include "app/system/HotCorners.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 20;
    static int restarted = 0;
    installHelperLogGlobal([](const std::string& line) {
        if (line == "killall Dock exit=0") ++restarted;
    });
    for (int edit = 0; edit < count; ++edit) {
        const std::int64_t action = edit % 2 == 0 ? HotCorners::startSaver : HotCorners::disableSaver;
        HotCorners::apply({{HotCorner::tl, action}}, true);
    }
    std::printf("%d corner edits, %d Dock restarts signalled\n", count, restarted);
    return restarted == count ? 0 : 1;
}
