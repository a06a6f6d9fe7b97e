#include "shared/NorvaBackdropPictureCache.h"

#include "platform/core/Files.h"
#include "platform/gui/Images.h"

#include <optional>

namespace NorvaBackdrop {

PictureCache::PictureCache(std::size_t capacity, std::size_t byteBudget)
    : capacity_(capacity), byteBudget_(byteBudget) {}

QImage PictureCache::decode(const std::string& path) {
    std::optional<std::string> bytes = platform::Files::readBounded(path, platform::Images::kMaxFileBytes);
    if (!bytes) return {};
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        if (entry->bytes != *bytes) continue;
        entries_.splice(entries_.begin(), entries_, entry);
        return entries_.front().image;
    }
    ++decodes_;
    QImage image = platform::Images::decodeBytes(*bytes);
    if (!image.isNull()) keep(std::move(*bytes), image);
    return image;
}

void PictureCache::keep(std::string bytes, const QImage& image) {
    entries_.push_front(Entry{std::move(bytes), image});
    std::size_t kept = 0, total = 0;
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        const std::size_t cost = std::size_t(entry->image.sizeInBytes()) + entry->bytes.size();
        if (kept < capacity_ && total + cost <= byteBudget_) {
            ++kept;
            total += cost;
            ++entry;
        } else {
            entry = entries_.erase(entry);
        }
    }
}

PictureCache& PictureCache::shared() {
    static PictureCache cache;
    return cache;
}

}  // namespace NorvaBackdrop
