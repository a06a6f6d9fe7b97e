#pragma once
// Property lists (XML and binary) as a typed tree. Dictionaries keep their order, and every value a
// file can hold is kept exactly (dates at any distance, integers up to 2^64-1), so a tree read and
// written back keeps every node it was not asked to change.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class PlistNode;
using PlistArray = std::vector<PlistNode>;

class PlistDict {
public:
    const PlistNode* find(std::string_view key) const;
    PlistNode* find(std::string_view key);
    // Replaces the value in place when the key exists, else appends it.
    void set(std::string key, PlistNode value);
    bool remove(std::string_view key);
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<std::pair<std::string, PlistNode>>& entries() const { return entries_; }
    std::vector<std::pair<std::string, PlistNode>>& entries() { return entries_; }
    bool operator==(const PlistDict& other) const;

private:
    std::vector<std::pair<std::string, PlistNode>> entries_;
};

struct PlistDate {
    // Seconds from the reference date 2001-01-01 00:00:00 UTC: the exact value a binary file stores.
    double secondsSince2001 = 0;
    bool operator==(const PlistDate&) const = default;
};
struct PlistData {
    std::string bytes;
    bool operator==(const PlistData&) const = default;
};
struct PlistUid {
    std::uint64_t value = 0;
    bool operator==(const PlistUid&) const = default;
};

class PlistNode {
public:
    // An integer is an std::int64_t, or an std::uint64_t only when it is above the largest int64.
    using Storage = std::variant<bool, std::int64_t, std::uint64_t, double, std::string, PlistDate, PlistData,
                                 PlistUid, PlistArray, PlistDict>;
    PlistNode() : data_(PlistDict{}) {}
    PlistNode(bool v) : data_(v) {}
    PlistNode(int v) : data_(static_cast<std::int64_t>(v)) {}
    PlistNode(std::int64_t v) : data_(v) {}
    PlistNode(std::uint64_t v);
    PlistNode(double v) : data_(v) {}
    PlistNode(std::string v) : data_(std::move(v)) {}
    PlistNode(const char* v) : data_(std::string(v)) {}
    PlistNode(PlistDate v) : data_(v) {}
    PlistNode(PlistData v) : data_(std::move(v)) {}
    PlistNode(PlistUid v) : data_(v) {}
    PlistNode(PlistArray v) : data_(std::move(v)) {}
    PlistNode(PlistDict v) : data_(std::move(v)) {}

    template <typename T> bool is() const { return std::holds_alternative<T>(data_); }
    template <typename T> const T* get() const { return std::get_if<T>(&data_); }
    template <typename T> T* get() { return std::get_if<T>(&data_); }

    const PlistDict* dict() const { return get<PlistDict>(); }
    PlistDict* dict() { return get<PlistDict>(); }
    const PlistArray* array() const { return get<PlistArray>(); }
    PlistArray* array() { return get<PlistArray>(); }
    std::optional<std::string> string() const;
    std::optional<bool> boolean() const;
    std::optional<std::int64_t> integer() const;  // nothing for an integer above the int64 range
    std::optional<double> number() const;         // integer or real

    const Storage& storage() const { return data_; }
    bool operator==(const PlistNode& other) const { return data_ == other.data_; }

private:
    Storage data_;
};

namespace Plist {
enum class Format { Binary, Xml };
// Reads binary, or XML in UTF-8 or in UTF-16 with a byte-order mark; nothing when the bytes are not a
// property list or hold a value the tree cannot keep exactly.
std::optional<PlistNode> parse(std::string_view bytes);
// Nothing when the tree cannot be written unchanged: text that is not UTF-8 or holds NUL, nesting
// deeper than PlistGuard::kMaxDepth, a date that is not a number. XML holds dates in whole seconds
// (the second the moment falls in) of the years 0000 to 9999; a date outside those is refused there.
std::optional<std::string> write(const PlistNode& root, Format format);
// Reads a regular file of at most `maxBytes` and parses it.
std::optional<PlistNode> readFile(const std::string& path, std::size_t maxBytes = 16u * 1024u * 1024u);
// Writes atomically (mode 0644).
bool writeFile(const std::string& path, const PlistNode& root, Format format);
}  // namespace Plist

}  // namespace platform
