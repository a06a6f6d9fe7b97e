#pragma once
// The machine an end-to-end test runs Lumora.app on: a scratch home and system root, the XDG
// folders "runtime", "config" and "data" under the scratch root, an Xvfb display of the test's own
// size and a session bus of its own. The app the test started in `app_` is ended as the test ends.
#include "tests/e2e/XDisplayTools.h"
#include "tests/support/OwnServers.h"
#include "tests/support/ScratchEnvironment.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace e2eapp {

// The app's log on a scratch machine; empty when it wrote none.
std::string appLogOf(const testsupport::ScratchEnvironment& scratch);

// Asks the process to end when it still runs, and kills it when it has not ended within 10 seconds.
void endProcess(QProcess& process);

// Does what a user does until it shows: a window may take input a moment after it is mapped, so
// a click or key that came too early is given again. Whether it showed.
bool repeatUntil(const std::function<void()>& act, const std::function<bool()>& shows);

class AppTestMachine : public ::testing::Test {
protected:
    AppTestMachine(int screenWidth, int screenHeight);

    // The servers run, the runtime folder is made and the display is open.
    void SetUp() override;
    void TearDown() override { endProcess(app_); }

    std::string folder(const char* name) const;  // "<scratch root>/<name>"
    std::string appLog() const { return appLogOf(scratch_); }
    // The app's environment: the scratch machine's places, the display and the bus.
    QProcessEnvironment environment() const;

    testsupport::ScratchEnvironment scratch_;
    testsupport::XvfbServer xvfb_;
    testsupport::SessionBusServer bus_;
    std::unique_ptr<e2e::XDisplayTools> x_;
    QProcess app_;
};

}  // namespace e2eapp
