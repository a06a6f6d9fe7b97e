#include "platform/core/PlistDictBuilder.h"

namespace platform {

void PlistDictBuilder::add(std::string key, PlistNode value) {
    auto& entries = dict_.entries();
    if (entries.size() < kScanLimit) {
        dict_.set(std::move(key), std::move(value));
        return;
    }
    if (positions_.empty()) {
        for (std::size_t i = 0; i < entries.size(); ++i) positions_.emplace(entries[i].first, i);
    }
    const auto [found, added] = positions_.try_emplace(key, entries.size());
    if (added) entries.emplace_back(std::move(key), std::move(value));
    else entries[found->second].second = std::move(value);
}

}  // namespace platform
