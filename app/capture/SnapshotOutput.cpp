#include "app/capture/SnapshotOutput.h"

#include "app/capture/SnapshotNames.h"
#include "platform/core/Env.h"
#include "platform/core/FolderHandle.h"
#include "platform/core/Paths.h"

#include <QStandardPaths>

#include <cerrno>

namespace SaverSnapshot {

std::string outputDir() {
    if (auto chosen = platform::Env::get("NORVA_SNAPSHOT_DIR")) return *chosen;
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty()) return desktop.toStdString();
    return platform::Paths::inHome("Desktop");
}

NewFile writeNewFile(const std::string& folder, const QString& name, std::string_view bytes) {
    const auto opened = platform::FolderHandle::open(folder, 0, platform::FolderHandle::Missing::Create);
    if (!opened) return {platform::Paths::join(folder, name.toStdString()), platform::Failure{opened.error()}};
    for (int n = 1; n <= kMaxNameAttempts; ++n) {
        const std::string candidate = candidateName(name, n).toStdString();
        const platform::Status created =
            opened->createFile(candidate, bytes, 0644, platform::FolderHandle::Durability::Unsynced);
        if (created || errno != EEXIST) return {opened->pathOf(candidate), created};
    }
    return {opened->pathOf(name.toStdString()),
            platform::Failure{"cannot create " + opened->pathOf(name.toStdString()) + ": every name tried was taken"}};
}

}  // namespace SaverSnapshot
