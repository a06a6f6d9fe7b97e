// A later launch of a program, as the single-instance tests start it in a process of its own:
// claims the name given first and hands the other arguments, one message each, to the copy that
// listens. Exit status 0 once they were handed over, 1 when no copy listened (it does not stay).
//   platform_system_forwarding_launch <name> [<message>...]
#include "platform/system/SingleInstance.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <name> [<message>...]\n", argv[0]);
        return 2;
    }
    const QCoreApplication application(argc, argv);
    const std::vector<std::string> messages(argv + 2, argv + argc);
    bool forwarded = false;
    const auto instance = platform::SingleInstance::claimOrForward(argv[1], messages, &forwarded);
    if (forwarded) return 0;
    std::fprintf(stderr, "no copy listens on %s\n", platform::SingleInstance::socketPath(argv[1]).c_str());
    return 1;
}
