#include "shared/NorvaBackdropPictureCache.h"

#include "platform/core/Files.h"

#include <optional>

namespace NorvaBackdrop {

namespace {

std::optional<std::string> readPictureFile(const std::string& path) {
    return platform::Files::readBounded(path, platform::Images::kMaxFileBytes);
}

}  // namespace

platform::Images::Decoded decodeFile(const std::string& path, QSize cover) {
    const std::optional<std::string> bytes = readPictureFile(path);
    return bytes ? platform::Images::decodeToCover(*bytes, cover) : platform::Images::Decoded{};
}

PictureCache::PictureCache(std::size_t capacity, std::size_t byteBudget)
    : capacity_(capacity), byteBudget_(byteBudget) {}

platform::Images::Decoded PictureCache::decode(const std::string& path, QSize cover) {
    std::optional<std::string> bytes = readPictureFile(path);
    if (!bytes) return {};
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        if (entry->cover != cover || entry->bytes != *bytes) continue;
        entries_.splice(entries_.begin(), entries_, entry);
        return entries_.front().picture;
    }
    ++decodes_;
    platform::Images::Decoded picture = platform::Images::decodeToCover(*bytes, cover);
    if (!picture.image.isNull()) keep(Entry{std::move(*bytes), cover, picture});
    return picture;
}

void PictureCache::keep(Entry entry) {
    entries_.push_front(std::move(entry));
    std::size_t kept = 0, total = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const std::size_t cost = std::size_t(it->picture.image.sizeInBytes()) + it->bytes.size();
        if (kept < capacity_ && total + cost <= byteBudget_) {
            ++kept;
            total += cost;
            ++it;
        } else {
            it = entries_.erase(it);
        }
    }
}

}  // namespace NorvaBackdrop
