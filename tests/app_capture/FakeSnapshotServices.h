#pragma once
// Stand-ins for everything a desktop-snapshot run asks of the system, recording each question in
// one journal (in the order asked) so tests can see which guards a run got past.
#include "app/capture/DesktopSnapshotServices.h"
#include "tests/support/Gate.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace snapshottest {

class Journal {
public:
    void add(std::string entry);
    std::vector<std::string> entries() const;
    std::size_t count(const std::string& entry) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
};

// Journal entries: "engine", "idle", "displays" and "capture <id> <width>x<height>".
struct FakeSystem {
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    bool engineRunning = false;
    double idleSeconds = 0.0;
    // When set, the idle time asked for now (tests that move a FakeClock); else idleSeconds.
    std::function<double()> idleNow;
    bool reachable = true;  // false: the capture service cannot reach the X server (no display list)
    std::vector<platform::CaptureDisplay> displays;
    std::vector<AppScreen> screens;
    // The still of a display at the asked size; by default a mid-grey picture of that size.
    std::function<QImage(std::uint32_t id, int width, int height)> still;

    DesktopSnapshotServices services();
};

using testsupport::Gate;  // blocks captures until opened

QImage greyPicture(int width, int height);
QImage blackPicture(int width, int height);

}  // namespace snapshottest
