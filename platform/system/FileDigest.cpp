#include "platform/system/FileDigest.h"

#include "platform/core/Files.h"

#include <QCryptographicHash>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::FileDigest {

std::optional<std::string> sha256(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const Files::ChunkRead read = Files::readChunks(fd, [&hash](std::string_view chunk) {
        hash.addData(QByteArrayView(chunk.data(), qsizetype(chunk.size())));
        return true;
    });
    ::close(fd);
    if (read != Files::ChunkRead::Finished) return std::nullopt;
    return hash.result().toHex().toStdString();
}

}  // namespace platform::FileDigest
