#include "platform/core/PlistXml.h"

#include "platform/core/PlistDateText.h"
#include "platform/core/PlistGuard.h"

#include <plist/plist.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace platform::PlistXml {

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

bool anyTextContains(const PlistNode& node, std::string_view part) {
    if (const auto* text = node.get<std::string>()) return text->find(part) != std::string::npos;
    if (const auto* array = node.array()) {
        for (const PlistNode& item : *array)
            if (anyTextContains(item, part)) return true;
    }
    if (const auto* dict = node.dict()) {
        for (const auto& [key, value] : dict->entries())
            if (key.find(part) != std::string::npos || anyTextContains(value, part)) return true;
    }
    return false;
}

// libplist writes dates through 32-bit seconds and every integer as signed, so the tree it is
// handed holds a marker string in place of each date and each integer above the int64 range; the
// elements that belong there are kept here and put in place of the markers afterwards.
class Converter {
public:
    explicit Converter(const PlistNode& root) {
        while (anyTextContains(root, marker_)) marker_ += '~';
    }

    plist_t convert(const PlistNode& node, std::size_t depth) {
        if (depth > PlistGuard::kMaxDepth) return nullptr;
        const auto& storage = node.storage();
        if (const auto* flag = std::get_if<bool>(&storage)) return plist_new_bool(*flag ? 1 : 0);
        if (const auto* whole = std::get_if<std::int64_t>(&storage))
            return plist_new_uint(static_cast<std::uint64_t>(*whole));
        if (const auto* large = std::get_if<std::uint64_t>(&storage))
            return placeholder("<integer>" + std::to_string(*large) + "</integer>");
        if (const auto* real = std::get_if<double>(&storage)) return plist_new_real(*real);
        if (const auto* text = std::get_if<std::string>(&storage))
            return PlistGuard::isStorableText(*text) ? plist_new_string(text->c_str()) : nullptr;
        if (const auto* date = std::get_if<PlistDate>(&storage)) {
            const auto text = PlistDateText::text(date->secondsSince2001);
            return text ? placeholder("<date>" + *text + "</date>") : nullptr;
        }
        if (const auto* data = std::get_if<PlistData>(&storage))
            return plist_new_data(data->bytes.data(), data->bytes.size());
        if (const auto* uid = std::get_if<PlistUid>(&storage)) return plist_new_uid(uid->value);
        if (const auto* array = std::get_if<PlistArray>(&storage)) return convertArray(*array, depth);
        return convertDict(std::get<PlistDict>(storage), depth);
    }

    // The document with every marker element replaced by the element kept for it.
    std::optional<std::string> replaceMarkers(std::string_view xml) const {
        const std::string open = "<string>" + marker_;
        std::string result;
        result.reserve(xml.size());
        std::size_t at = 0;
        std::size_t replaced = 0;
        while (true) {
            const std::size_t found = xml.find(open, at);
            if (found == std::string_view::npos) break;
            const std::size_t numberStart = found + open.size();
            const std::size_t close = xml.find("</string>", numberStart);
            if (close == std::string_view::npos) return std::nullopt;
            const std::size_t index = std::strtoull(std::string(xml.substr(numberStart, close - numberStart)).c_str(), nullptr, 10);
            if (index >= elements_.size()) return std::nullopt;
            result.append(xml.substr(at, found - at));
            result += elements_[index];
            at = close + std::string_view("</string>").size();
            ++replaced;
        }
        if (replaced != elements_.size()) return std::nullopt;
        result.append(xml.substr(at));
        return result;
    }

private:
    plist_t placeholder(std::string element) {
        elements_.push_back(std::move(element));
        return plist_new_string((marker_ + std::to_string(elements_.size() - 1)).c_str());
    }

    plist_t convertArray(const PlistArray& array, std::size_t depth) {
        LibplistTree result(plist_new_array());
        for (const PlistNode& item : array) {
            plist_t child = convert(item, depth + 1);
            if (!child) return nullptr;
            plist_array_append_item(result.node, child);
        }
        return std::exchange(result.node, nullptr);
    }

    plist_t convertDict(const PlistDict& dict, std::size_t depth) {
        LibplistTree result(plist_new_dict());
        for (const auto& [key, value] : dict.entries()) {
            if (!PlistGuard::isStorableText(key)) return nullptr;
            plist_t child = convert(value, depth + 1);
            if (!child) return nullptr;
            plist_dict_set_item(result.node, key.c_str(), child);
        }
        return std::exchange(result.node, nullptr);
    }

    std::string marker_ = "exact-value-marker-";
    std::vector<std::string> elements_;
};

}  // namespace

std::optional<std::string> write(const PlistNode& root) {
    Converter converter(root);
    LibplistTree tree(converter.convert(root, 1));
    if (!tree.node) return std::nullopt;
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(tree.node, &bytes, &length);
    if (!bytes) return std::nullopt;
    const std::string xml(bytes, length);
    std::free(bytes);
    if (xml.empty()) return std::nullopt;
    return converter.replaceMarkers(xml);
}

}  // namespace platform::PlistXml
