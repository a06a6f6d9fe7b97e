#include "platform/core/Plist.h"

#include "platform/core/Files.h"
#include "platform/core/PlistBinary.h"
#include "platform/core/PlistGuard.h"
#include "platform/core/PlistXml.h"

#include <limits>

namespace platform {

// ---- PlistDict ----

const PlistNode* PlistDict::find(std::string_view key) const {
    for (const auto& [name, value] : entries_)
        if (name == key) return &value;
    return nullptr;
}

PlistNode* PlistDict::find(std::string_view key) {
    for (auto& [name, value] : entries_)
        if (name == key) return &value;
    return nullptr;
}

void PlistDict::set(std::string key, PlistNode value) {
    if (PlistNode* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

bool PlistDict::remove(std::string_view key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == key) {
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

// Equal when both hold the same keys with equal values; the order of the entries does not matter.
bool PlistDict::operator==(const PlistDict& other) const {
    if (entries_.size() != other.entries_.size()) return false;
    for (const auto& [key, value] : entries_) {
        const PlistNode* theirs = other.find(key);
        if (!theirs || !(*theirs == value)) return false;
    }
    return true;
}

// ---- PlistNode ----

std::optional<std::string> PlistNode::string() const {
    if (const auto* text = get<std::string>()) return *text;
    return std::nullopt;
}

std::optional<bool> PlistNode::boolean() const {
    if (const auto* flag = get<bool>()) return *flag;
    return std::nullopt;
}

PlistNode::PlistNode(std::uint64_t v) {
    if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) data_ = static_cast<std::int64_t>(v);
    else data_ = v;
}

std::optional<std::int64_t> PlistNode::integer() const {
    if (const auto* whole = get<std::int64_t>()) return *whole;
    return std::nullopt;
}

std::optional<double> PlistNode::number() const {
    if (const auto* whole = get<std::int64_t>()) return static_cast<double>(*whole);
    if (const auto* large = get<std::uint64_t>()) return static_cast<double>(*large);
    if (const auto* real = get<double>()) return *real;
    return std::nullopt;
}

namespace Plist {

std::optional<PlistNode> parse(std::string_view bytes) {
    if (PlistGuard::hasBinaryMagic(bytes)) return PlistBinary::read(bytes);
    return PlistXml::read(bytes);
}

std::optional<std::string> write(const PlistNode& root, Format format) {
    return format == Format::Binary ? PlistBinary::write(root) : PlistXml::write(root);
}

std::optional<PlistNode> readFile(const std::string& path, std::size_t maxBytes) {
    const auto bytes = Files::readBounded(path, maxBytes);
    if (!bytes) return std::nullopt;
    return parse(*bytes);
}

bool writeFile(const std::string& path, const PlistNode& root, Format format) {
    const auto bytes = write(root, format);
    return bytes && Files::writeAtomically(path, *bytes, 0644);
}

}  // namespace Plist

}  // namespace platform
