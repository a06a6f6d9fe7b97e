#pragma once
// Property lists (XML and binary) as a typed tree, on libplist. Dictionaries keep their order, so a
// tree read and written back keeps every node it was not asked to change.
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
    double secondsSince2001 = 0;  // the reference date 2001-01-01 00:00:00 UTC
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
    using Storage = std::variant<bool, std::int64_t, double, std::string, PlistDate, PlistData, PlistUid,
                                 PlistArray, PlistDict>;
    PlistNode() : data_(PlistDict{}) {}
    PlistNode(bool v) : data_(v) {}
    PlistNode(int v) : data_(static_cast<std::int64_t>(v)) {}
    PlistNode(std::int64_t v) : data_(v) {}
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
    std::optional<std::int64_t> integer() const;
    std::optional<double> number() const;  // integer or real

    const Storage& storage() const { return data_; }
    bool operator==(const PlistNode& other) const { return data_ == other.data_; }

private:
    Storage data_;
};

namespace Plist {
enum class Format { Binary, Xml };
// Reads XML or binary; nothing when the bytes are not a property list.
std::optional<PlistNode> parse(std::string_view bytes);
// Nothing when the tree cannot be written.
std::optional<std::string> write(const PlistNode& root, Format format);
// Reads a regular file of at most `maxBytes` and parses it.
std::optional<PlistNode> readFile(const std::string& path, std::size_t maxBytes = 16u * 1024u * 1024u);
// Writes atomically (mode 0644).
bool writeFile(const std::string& path, const PlistNode& root, Format format);
}  // namespace Plist

}  // namespace platform
