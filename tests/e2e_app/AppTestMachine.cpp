#include "tests/e2e_app/AppTestMachine.h"

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "tests/support/AppEnvironment.h"
#include "tests/support/EventLoopWait.h"

#include <sys/stat.h>

namespace e2eapp {

namespace {

constexpr int kAttempts = 4;

}  // namespace

std::string appLogOf(const testsupport::ScratchEnvironment& scratch) {
    return platform::Files::readBounded(scratch.home() + "/Library/Logs/NorvaSavers/unified.log").value_or("");
}

void endProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(10000)) process.kill();
}

bool repeatUntil(const std::function<void()>& act, const std::function<bool()>& shows) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        act();
        if (testsupport::waitUntil(shows, 5000)) return true;
    }
    return false;
}

AppTestMachine::AppTestMachine(int screenWidth, int screenHeight)
    : xvfb_(std::to_string(screenWidth) + "x" + std::to_string(screenHeight)) {}

void AppTestMachine::SetUp() {
    ASSERT_TRUE(xvfb_.isRunning()) << xvfb_.failure();
    ASSERT_TRUE(bus_.isRunning()) << bus_.failure();
    ::mkdir(folder("runtime").c_str(), 0700);
    x_ = std::make_unique<e2e::XDisplayTools>(xvfb_.name());
    ASSERT_TRUE(x_->isOpen());
}

std::string AppTestMachine::folder(const char* name) const { return platform::Paths::join(scratch_.root(), name); }

QProcessEnvironment AppTestMachine::environment() const {
    return testsupport::appEnvironment({.home = scratch_.home(),
                                        .systemRoot = scratch_.systemRoot(),
                                        .runtimeDir = folder("runtime"),
                                        .configHome = folder("config"),
                                        .dataHome = folder("data"),
                                        .display = xvfb_.name(),
                                        .busAddress = bus_.busAddress()});
}

}  // namespace e2eapp
