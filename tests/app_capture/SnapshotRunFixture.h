#pragma once
// A desktop-snapshot instance on fake services in a scratch shared folder, with the log captured.
#include "app/capture/DesktopSnapshots.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "tests/app_capture/FakeSnapshotServices.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace snapshottest {

platform::CaptureDisplay display(std::uint32_t id, int width, int height, double scale = 1.0);

class SnapshotRunTest : public ::testing::Test {
protected:
    // Made on first use from `system` as it is then; kept for the rest of the test.
    DesktopSnapshots& snapshots();
    // One run, waited for.
    void runOnce();
    // The log lines about snapshots, in order.
    // The "helper snapshot" lines in order; a line at error level reads "error: <message>".
    std::vector<std::string> snapshotLines() const;
    void setGenericDesktop(const platform::Value& value);
    std::string dir() const;
    std::string picture(std::uint32_t id) const;

    testsupport::ScratchEnvironment scratch;
    platform::LogCapture log;
    FakeSystem system;

private:
    std::unique_ptr<DesktopSnapshots> snapshots_;
};

}  // namespace snapshottest
