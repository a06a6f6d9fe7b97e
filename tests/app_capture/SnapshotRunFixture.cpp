#include "tests/app_capture/SnapshotRunFixture.h"

#include "app/capture/SnapshotFile.h"
#include "app/foundation/NorvaSettingsFile.h"
#include "shared/SharedFolder.h"

namespace snapshottest {

platform::CaptureDisplay display(std::uint32_t id, int width, int height, double scale) {
    return {id, QRect(0, 0, width, height), scale};
}

DesktopSnapshots& SnapshotRunTest::snapshots() {
    if (!snapshots_) snapshots_ = std::make_unique<DesktopSnapshots>(system.services(), SharedFolder::snapshots());
    return *snapshots_;
}

void SnapshotRunTest::runOnce() { snapshots().snapshot().waitForFinished(); }

std::vector<std::string> SnapshotRunTest::snapshotLines() const {
    std::vector<std::string> lines;
    for (const auto& line : log.lines())
        if (line.message.rfind("helper snapshot", 0) == 0)
            lines.push_back((line.level == platform::LogLevel::Error ? "error: " : "") + line.message);
    return lines;
}

void SnapshotRunTest::setGenericDesktop(const platform::Value& value) {
    ASSERT_TRUE(NorvaSettingsFile::write({{"genericDesktop", value}}));
}

std::string SnapshotRunTest::dir() const { return SharedFolder::snapshots(); }

std::string SnapshotRunTest::picture(std::uint32_t id) const { return SnapshotFile::picturePath(dir(), id); }

}  // namespace snapshottest
