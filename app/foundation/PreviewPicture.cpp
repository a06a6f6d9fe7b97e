#include "app/foundation/PreviewPicture.h"

#include "platform/core/Files.h"
#include "platform/gui/Images.h"
#include "platform/gui/JpegStructure.h"

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <mutex>

namespace {

// What a file's content is known by: its path, byte size and modification time.
struct FileContent {
    std::string path;
    std::int64_t bytes = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileContent&) const = default;
};

std::optional<FileContent> contentOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return FileContent{path, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

std::optional<std::string> readPicture(const std::string& path) {
    return platform::Files::readBounded(path, PreviewPicture::kMaxBytes);
}

// The stored size: a JPEG's straight from its frame header, since scanning the effects reads one for
// every effect and asking the image readers would load and probe every image format first; any other
// picture's from its reader.
QSize storedSize(const std::string& bytes) {
    if (const auto frame = platform::JpegStructure::frameSize(bytes)) return {frame->width, frame->height};
    return platform::Images::header(bytes).storedSize;
}

bool headerIsSane(const std::string& path) {
    const auto bytes = readPicture(path);
    return bytes && platform::Images::sizeIsSane(storedSize(*bytes));
}

std::optional<QImage> decodeFile(const std::string& path) {
    const auto bytes = readPicture(path);
    if (!bytes) return std::nullopt;
    QImage image = platform::Images::decodeBytes(*bytes);
    if (image.isNull()) return std::nullopt;
    return image;
}

}  // namespace

struct PreviewPicture::Source {
    std::optional<FileContent> file;  // absent for a picture made in memory

    std::mutex mutex;  // guards the two below for a file's picture
    bool decoded = false;
    std::optional<QImage> image;
};

namespace {

// The pictures of the files seen, one per path: the latest content seen there.
struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<PreviewPicture::Source>> byPath;
};

Cache& cache() {
    static Cache* shared = new Cache();  // lives as long as the process
    return *shared;
}

}  // namespace

PreviewPicture PreviewPicture::fromFile(const std::string& path) {
    // The file's identity is taken before its header is read: a change in between makes a later
    // scan see other content and decode it anew.
    std::optional<FileContent> content = contentOf(path);
    if (!content) return {};
    Cache& shared = cache();
    {
        // Content seen before passed its header check then: a new scan reads nothing again.
        std::lock_guard lock(shared.mutex);
        const auto known = shared.byPath.find(path);
        if (known != shared.byPath.end() && known->second->file == content) return PreviewPicture(known->second);
    }
    if (!headerIsSane(path)) return {};
    std::lock_guard lock(shared.mutex);
    std::shared_ptr<Source>& slot = shared.byPath[path];
    if (!slot || slot->file != content) {
        slot = std::make_shared<Source>();
        slot->file = std::move(content);
    }
    return PreviewPicture(slot);
}

PreviewPicture PreviewPicture::fromImage(QImage image) {
    if (image.isNull()) return {};
    auto source = std::make_shared<Source>();
    source->decoded = true;
    source->image = std::move(image);
    return PreviewPicture(std::move(source));
}

std::optional<QImage> PreviewPicture::image() const {
    if (!source_) return std::nullopt;
    std::lock_guard lock(source_->mutex);
    if (!source_->decoded) {
        source_->image = decodeFile(source_->file->path);
        source_->decoded = true;
    }
    return source_->image;
}

std::optional<QImage> PreviewPicture::imageToCover(QSize cover) const {
    if (!source_) return std::nullopt;
    {
        std::lock_guard lock(source_->mutex);
        if (source_->decoded) {
            if (!source_->image) return std::nullopt;
            const QImage& whole = *source_->image;
            const QSize covering = whole.size().scaled(cover, Qt::KeepAspectRatioByExpanding);
            if (cover.isEmpty() || covering.width() >= whole.width()) return whole;
            return whole.scaled(covering, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
    }
    const auto bytes = readPicture(source_->file->path);
    if (!bytes) return std::nullopt;
    QImage image = platform::Images::decodeToCover(*bytes, cover).image;
    if (image.isNull()) return std::nullopt;
    return image;
}

bool PreviewPicture::operator==(const PreviewPicture& other) const {
    if (source_ == other.source_) return true;
    if (!source_ || !other.source_) return false;
    if (source_->file || other.source_->file) return source_->file == other.source_->file;
    // Pictures made in memory never change after they are made.
    return source_->image == other.source_->image;
}
