#include "platform/core/PlistBinary.h"

#include "platform/core/PlistBinaryLayout.h"
#include "platform/core/PlistDictBuilder.h"
#include "platform/core/PlistGuard.h"
#include "platform/core/Unicode.h"

#include <bit>
#include <cstdint>

namespace platform::PlistBinary {

namespace {

using namespace PlistBinaryLayout;

class Reader {
public:
    explicit Reader(const Layout& layout) : layout_(layout) {}

    std::optional<PlistNode> node(std::uint64_t index, std::size_t depth) {
        Layout::Object object;
        if (depth > PlistGuard::kMaxDepth || !layout_.object(index, object)) return std::nullopt;
        switch (object.type) {
        case kSimple:
            if (object.count == 0x8 || object.count == 0x9) return PlistNode(object.count == 0x9);
            return std::nullopt;
        case kInteger:
            return integer(object);
        case kReal:
            return real(object);
        case kDate: {
            std::string_view bytes;
            if (object.count != 3 || !layout_.content(object.contentStart, 8, bytes)) return std::nullopt;
            return PlistNode(PlistDate{std::bit_cast<double>(readBigEndian(bytes, 0, 8))});
        }
        case kData: {
            std::string_view bytes;
            if (!layout_.content(object.contentStart, object.count, bytes)) return std::nullopt;
            return PlistNode(PlistData{std::string(bytes)});
        }
        case kAsciiString:
        case kUtf16String:
            if (auto text = string(object)) return PlistNode(std::move(*text));
            return std::nullopt;
        case kUid: {
            std::string_view bytes;
            if (object.count > 7 || !layout_.content(object.contentStart, object.count + 1, bytes)) return std::nullopt;
            return PlistNode(PlistUid{readBigEndian(bytes, 0, bytes.size())});
        }
        case kArray:
        case kSet:
            return array(object, depth);
        case kDictionary:
            return dictionary(object, depth);
        default:
            return std::nullopt;
        }
    }

private:
    // 1, 2 and 4 bytes are unsigned, 8 bytes signed, 16 bytes a signed 128-bit number that must fit
    // in 64 bits (writers use it for integers above the int64 range).
    std::optional<PlistNode> integer(const Layout::Object& object) const {
        std::string_view bytes;
        if (object.count > 4 || !layout_.content(object.contentStart, std::uint64_t{1} << object.count, bytes))
            return std::nullopt;
        if (bytes.size() < 8) return PlistNode(static_cast<std::int64_t>(readBigEndian(bytes, 0, bytes.size())));
        if (bytes.size() == 8) return PlistNode(static_cast<std::int64_t>(readBigEndian(bytes, 0, 8)));
        const std::uint64_t high = readBigEndian(bytes, 0, 8);
        const std::uint64_t low = readBigEndian(bytes, 8, 8);
        if (high == 0) return PlistNode(low);
        if (high == ~std::uint64_t{0} && (low >> 63) != 0) return PlistNode(static_cast<std::int64_t>(low));
        return std::nullopt;
    }

    std::optional<PlistNode> real(const Layout::Object& object) const {
        std::string_view bytes;
        if (object.count == 2 && layout_.content(object.contentStart, 4, bytes))
            return PlistNode(static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(readBigEndian(bytes, 0, 4)))));
        if (object.count == 3 && layout_.content(object.contentStart, 8, bytes))
            return PlistNode(std::bit_cast<double>(readBigEndian(bytes, 0, 8)));
        return std::nullopt;
    }

    std::optional<std::string> string(const Layout::Object& object) const {
        std::string_view bytes;
        if (object.type == kAsciiString) {
            if (!layout_.content(object.contentStart, object.count, bytes)) return std::nullopt;
            return std::string(bytes);
        }
        if (object.count > UINT64_MAX / 2 || !layout_.content(object.contentStart, object.count * 2, bytes))
            return std::nullopt;
        return Unicode::utf8FromUtf16(bytes, true);
    }

    std::optional<PlistNode> array(const Layout::Object& object, std::size_t depth) {
        Layout::Children children;
        if (!layout_.children(object, children)) return std::nullopt;
        PlistArray items;
        items.reserve(children.count);
        for (std::uint64_t i = 0; i < children.count; ++i) {
            auto item = node(layout_.reference(children, i), depth + 1);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        }
        return PlistNode(std::move(items));
    }

    std::optional<PlistNode> dictionary(const Layout::Object& object, std::size_t depth) {
        Layout::Children children;
        if (!layout_.children(object, children)) return std::nullopt;
        PlistDictBuilder dict;
        for (std::uint64_t i = 0; i < children.keyCount; ++i) {
            Layout::Object keyObject;
            if (!layout_.object(layout_.reference(children, i), keyObject)) return std::nullopt;
            if (keyObject.type != kAsciiString && keyObject.type != kUtf16String) return std::nullopt;
            auto key = string(keyObject);
            auto value = key ? node(layout_.reference(children, children.keyCount + i), depth + 1) : std::nullopt;
            if (!value) return std::nullopt;
            dict.add(std::move(*key), std::move(*value));
        }
        return PlistNode(dict.take());
    }

    const Layout& layout_;
};

}  // namespace

std::optional<PlistNode> read(std::string_view bytes) {
    if (!PlistGuard::isSafeBinary(bytes)) return std::nullopt;
    Layout layout(bytes);
    if (!layout.readTrailer()) return std::nullopt;
    return Reader(layout).node(layout.topObject(), 1);
}

}  // namespace platform::PlistBinary
