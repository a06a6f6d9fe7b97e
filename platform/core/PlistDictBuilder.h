#pragma once
// Builds a dictionary as a file lists its entries: a repeated key keeps its first place and takes
// the last value. Keys are found by a scan while the dictionary is small, by a hash map after.
#include "platform/core/Plist.h"

#include <string>
#include <unordered_map>

namespace platform {

class PlistDictBuilder {
public:
    void add(std::string key, PlistNode value);
    PlistDict take() { return std::move(dict_); }

private:
    static constexpr std::size_t kScanLimit = 32;
    PlistDict dict_;
    std::unordered_map<std::string, std::size_t> positions_;  // filled once past kScanLimit
};

}  // namespace platform
