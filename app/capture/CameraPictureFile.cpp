#include "app/capture/CameraPictureFile.h"

#include "platform/capture/JpegWriter.h"
#include "platform/core/FolderHandle.h"
#include "platform/core/Paths.h"
#include "shared/SharedFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace CameraPictureFile {

platform::Status write(const QImage& picture) {
    const std::optional<std::string> bytes = platform::JpegWriter::encode(picture, kJpegQuality);
    if (!bytes) return platform::Failure{"cannot encode the camera picture as JPEG"};
    auto folder = platform::FolderHandle::open(SharedFolder::environment(), SharedFolder::kOwnLevels + 1,
                                               platform::FolderHandle::Missing::Create);
    if (!folder) return platform::Failure{folder.error()};
    const std::string name = platform::Paths::lastComponent(SharedFolder::cameraPicture());
    // The rename below would replace a planted link itself; refusing it tells that the picture
    // was not where the effect looks.
    struct stat entry {};
    if (::lstat(folder->pathOf(name).c_str(), &entry) == 0 && S_ISLNK(entry.st_mode)) {
        return platform::Failure{"refusing to replace the link " + folder->pathOf(name)};
    }
    return folder->writeAtomically(name, *bytes, 0644);
}

platform::Status remove() {
    auto folder = platform::FolderHandle::open(SharedFolder::environment(), SharedFolder::kOwnLevels + 1,
                                               platform::FolderHandle::Missing::Fail);
    if (!folder) return platform::Failure{folder.error()};
    return folder->remove(platform::Paths::lastComponent(SharedFolder::cameraPicture()));
}

}  // namespace CameraPictureFile
