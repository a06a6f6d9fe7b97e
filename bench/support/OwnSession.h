#pragma once
// A display and a session bus of the benchmark's own: an Xvfb server of the given size and a
// dbus-daemon, with this process pointed at them (DISPLAY, DBUS_SESSION_BUS_ADDRESS, a 0700
// XDG_RUNTIME_DIR at `runtimeFolder`, QT_QPA_PLATFORM=xcb), so that the programs it starts meet
// nothing of the machine's own session.
#include "bench/support/BenchEnvironment.h"
#include "platform/core/Env.h"
#include "tests/support/OwnServers.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace benchsupport {

class OwnSession {
public:
    OwnSession(int width, int height, const std::string& runtimeFolder)
        : display_(std::to_string(width) + "x" + std::to_string(height)) {
        if (!isRunning()) return;
        ::mkdir(runtimeFolder.c_str(), 0700);
        ::chmod(runtimeFolder.c_str(), 0700);
        benchsupport::setEnvironment("XDG_RUNTIME_DIR", runtimeFolder);
        benchsupport::setEnvironment("DISPLAY", display_.name());
        benchsupport::setEnvironment("DBUS_SESSION_BUS_ADDRESS", bus_.busAddress());
        benchsupport::setEnvironment("QT_QPA_PLATFORM", "xcb");
    }

    bool isRunning() const { return display_.isRunning() && bus_.isRunning(); }
    // Says on standard error why the session is not running; false then.
    bool checkRunning() const {
        if (isRunning()) return true;
        std::fprintf(stderr, "needs Xvfb and dbus-daemon: %s %s\n", display_.failure().c_str(), bus_.failure().c_str());
        return false;
    }
    std::string displayName() const { return display_.name(); }

private:
    testsupport::XvfbServer display_;
    testsupport::SessionBusServer bus_;
};

}  // namespace benchsupport
