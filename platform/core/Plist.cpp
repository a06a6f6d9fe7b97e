#include "platform/core/Plist.h"

#include "platform/core/Files.h"
#include "platform/core/PlistGuard.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_map>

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

std::optional<std::int64_t> PlistNode::integer() const {
    if (const auto* whole = get<std::int64_t>()) return *whole;
    return std::nullopt;
}

std::optional<double> PlistNode::number() const {
    if (const auto* whole = get<std::int64_t>()) return static_cast<double>(*whole);
    if (const auto* real = get<double>()) return *real;
    return std::nullopt;
}

namespace Plist {

namespace {

// Owns a libplist tree.
struct LibplistTree {
    plist_t node = nullptr;
    explicit LibplistTree(plist_t n) : node(n) {}
    ~LibplistTree() {
        if (node) plist_free(node);
    }
    LibplistTree(const LibplistTree&) = delete;
    LibplistTree& operator=(const LibplistTree&) = delete;
};

// libplist keeps a date as whole seconds and microseconds since 2001. XML holds whole seconds only,
// and gets the second the moment falls in (the floor): handed the fraction, libplist would cut a
// date before 2001 toward zero instead.
std::optional<std::pair<std::int32_t, std::int32_t>> libplistDate(double secondsSince2001, Format format) {
    if (!std::isfinite(secondsSince2001)) return std::nullopt;
    double whole = std::floor(secondsSince2001);
    double micros = std::round((secondsSince2001 - whole) * 1e6);
    if (micros >= 1e6) {
        whole += 1;
        micros -= 1e6;
    }
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    if (format == Format::Xml) micros = 0;
    return std::make_pair(static_cast<std::int32_t>(whole), static_cast<std::int32_t>(micros));
}

// libplist reads a binary date by cutting the fraction toward zero and keeping its size without
// its sign, so a date before 2001 comes back as (-5, 250000) for -5.25.
double secondsSince2001(std::int32_t seconds, std::int32_t micros) {
    const double fraction = std::fabs(micros / 1e6);
    return seconds < 0 ? seconds - fraction : seconds + fraction;
}

plist_t toLibplist(const PlistNode& node, Format format, std::size_t depth);

plist_t toLibplistArray(const PlistArray& array, Format format, std::size_t depth) {
    LibplistTree result(plist_new_array());
    for (const PlistNode& item : array) {
        plist_t child = toLibplist(item, format, depth + 1);
        if (!child) return nullptr;
        plist_array_append_item(result.node, child);
    }
    return std::exchange(result.node, nullptr);
}

plist_t toLibplistDict(const PlistDict& dict, Format format, std::size_t depth) {
    LibplistTree result(plist_new_dict());
    for (const auto& [key, value] : dict.entries()) {
        if (!PlistGuard::isStorableText(key)) return nullptr;
        plist_t child = toLibplist(value, format, depth + 1);
        if (!child) return nullptr;
        plist_dict_set_item(result.node, key.c_str(), child);
    }
    return std::exchange(result.node, nullptr);
}

// A libplist tree for the node, or null when libplist cannot hold it unchanged.
plist_t toLibplist(const PlistNode& node, Format format, std::size_t depth) {
    if (depth > PlistGuard::kMaxDepth) return nullptr;
    const auto& storage = node.storage();
    if (const auto* flag = std::get_if<bool>(&storage)) return plist_new_bool(*flag ? 1 : 0);
    if (const auto* whole = std::get_if<std::int64_t>(&storage))
        return plist_new_uint(static_cast<std::uint64_t>(*whole));
    if (const auto* real = std::get_if<double>(&storage)) return plist_new_real(*real);
    if (const auto* text = std::get_if<std::string>(&storage))
        return PlistGuard::isStorableText(*text) ? plist_new_string(text->c_str()) : nullptr;
    if (const auto* date = std::get_if<PlistDate>(&storage)) {
        const auto parts = libplistDate(date->secondsSince2001, format);
        return parts ? plist_new_date(parts->first, parts->second) : nullptr;
    }
    if (const auto* data = std::get_if<PlistData>(&storage))
        return plist_new_data(data->bytes.data(), data->bytes.size());
    if (const auto* uid = std::get_if<PlistUid>(&storage)) return plist_new_uid(uid->value);
    if (const auto* array = std::get_if<PlistArray>(&storage)) return toLibplistArray(*array, format, depth);
    return toLibplistDict(std::get<PlistDict>(storage), format, depth);
}

std::optional<PlistNode> fromLibplist(plist_t node, Format source, std::size_t depth);

std::optional<PlistNode> fromLibplistArray(plist_t node, Format source, std::size_t depth) {
    PlistArray array;
    const std::uint32_t count = plist_array_get_size(node);
    array.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        auto item = fromLibplist(plist_array_get_item(node, i), source, depth + 1);
        if (!item) return std::nullopt;
        array.push_back(std::move(*item));
    }
    return PlistNode(std::move(array));
}

// XML has no UID element: a UID is written as a dictionary whose only key is "CF$UID".
std::optional<PlistUid> xmlUid(plist_t dictNode) {
    if (plist_dict_get_size(dictNode) != 1) return std::nullopt;
    plist_t value = plist_dict_get_item(dictNode, "CF$UID");
    if (!value || plist_get_node_type(value) != PLIST_UINT) return std::nullopt;
    PlistUid uid;
    plist_get_uint_val(value, &uid.value);
    return uid;
}

std::optional<PlistNode> fromLibplistDict(plist_t node, Format source, std::size_t depth) {
    if (source == Format::Xml) {
        if (auto uid = xmlUid(node)) return PlistNode(*uid);
    }
    PlistDict dict;
    auto& entries = dict.entries();
    std::unordered_map<std::string, std::size_t> positions;  // a repeated key keeps its first place
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    if (!iterator) return std::nullopt;
    bool complete = true;
    while (true) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iterator, &key, &value);
        if (!value) {
            std::free(key);
            break;
        }
        auto child = key ? fromLibplist(value, source, depth + 1) : std::nullopt;
        if (child) {
            const auto [position, added] = positions.try_emplace(key, entries.size());
            if (added) entries.emplace_back(key, std::move(*child));
            else entries[position->second].second = std::move(*child);
        }
        std::free(key);
        if (!child) {
            complete = false;
            break;
        }
    }
    std::free(iterator);
    if (!complete) return std::nullopt;
    return PlistNode(std::move(dict));
}

std::optional<PlistNode> fromLibplist(plist_t node, Format source, std::size_t depth) {
    if (!node || depth > PlistGuard::kMaxDepth) return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return PlistNode(flag != 0);
    }
    case PLIST_UINT: {
        std::uint64_t whole = 0;
        plist_get_uint_val(node, &whole);
        return PlistNode(static_cast<std::int64_t>(whole));
    }
    case PLIST_REAL: {
        double real = 0;
        plist_get_real_val(node, &real);
        return PlistNode(real);
    }
    case PLIST_STRING: {
        std::uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return PlistNode(std::string(text ? text : "", text ? length : 0));
    }
    case PLIST_DATE: {
        std::int32_t seconds = 0;
        std::int32_t micros = 0;
        plist_get_date_val(node, &seconds, &micros);
        return PlistNode(PlistDate{secondsSince2001(seconds, micros)});
    }
    case PLIST_DATA: {
        std::uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return PlistNode(PlistData{std::string(bytes ? bytes : "", bytes ? length : 0)});
    }
    case PLIST_UID: {
        PlistUid uid;
        plist_get_uid_val(node, &uid.value);
        return PlistNode(uid);
    }
    case PLIST_ARRAY:
        return fromLibplistArray(node, source, depth);
    case PLIST_DICT:
        return fromLibplistDict(node, source, depth);
    default:
        return std::nullopt;
    }
}

}  // namespace

std::optional<PlistNode> parse(std::string_view bytes) {
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    const auto length = static_cast<std::uint32_t>(bytes.size());
    plist_t root = nullptr;
    Format source;
    if (PlistGuard::hasBinaryMagic(bytes)) {
        if (!PlistGuard::isSafeBinary(bytes)) return std::nullopt;
        plist_from_bin(bytes.data(), length, &root);
        source = Format::Binary;
    } else {
        if (!PlistGuard::isSafeXml(bytes)) return std::nullopt;
        plist_from_xml(bytes.data(), length, &root);
        source = Format::Xml;
    }
    LibplistTree tree(root);
    return fromLibplist(tree.node, source, 1);
}

std::optional<std::string> write(const PlistNode& root, Format format) {
    LibplistTree tree(toLibplist(root, format, 1));
    if (!tree.node) return std::nullopt;
    char* bytes = nullptr;
    std::uint32_t length = 0;
    if (format == Format::Binary) plist_to_bin(tree.node, &bytes, &length);
    else plist_to_xml(tree.node, &bytes, &length);
    if (!bytes) return std::nullopt;
    std::string result(bytes, length);
    std::free(bytes);
    if (result.empty()) return std::nullopt;
    return result;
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
