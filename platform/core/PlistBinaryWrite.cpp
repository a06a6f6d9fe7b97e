#include "platform/core/PlistBinary.h"

#include "platform/core/PlistBinaryLayout.h"
#include "platform/core/PlistGuard.h"
#include "platform/core/Unicode.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform::PlistBinary {

namespace {

using namespace PlistBinaryLayout;

void appendBigEndian(std::string& out, std::uint64_t value, std::size_t width) {
    for (std::size_t i = width; i-- > 0;) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The fewest of 1, 2, 4 or 8 bytes that hold the value.
std::size_t widthOf(std::uint64_t value) {
    if (value <= 0xFF) return 1;
    if (value <= 0xFFFF) return 2;
    if (value <= 0xFFFFFFFF) return 4;
    return 8;
}

// A non-negative integer object of 1, 2, 4 or 8 bytes (8 bytes read back as signed).
void appendUnsigned(std::string& out, std::uint64_t value) {
    const std::size_t width = value > static_cast<std::uint64_t>(INT64_MAX) ? 16 : widthOf(value);
    out += static_cast<char>((kInteger << 4) | std::countr_zero(width));
    if (width == 16) appendBigEndian(out, 0, 8);
    appendBigEndian(out, value, width == 16 ? 8 : width);
}

// A marker with its count, the count following as an integer object when it does not fit the nibble.
void appendMarker(std::string& out, unsigned type, std::uint64_t count) {
    if (count < 0xF) {
        out += static_cast<char>((type << 4) | count);
        return;
    }
    out += static_cast<char>((type << 4) | 0xF);
    appendUnsigned(out, count);
}

// Objects in the order they are written, the top one first. A scalar is its whole encoding; a
// container its marker, with references written once the reference width is known.
class Writer {
public:
    bool add(const PlistNode& node, std::size_t depth, std::uint64_t& index) {
        if (depth > PlistGuard::kMaxDepth) return false;
        const auto& storage = node.storage();
        if (const auto* array = std::get_if<PlistArray>(&storage)) {
            index = open(kArray, array->size());
            std::vector<std::uint64_t> references(array->size());
            for (std::size_t i = 0; i < array->size(); ++i)
                if (!add((*array)[i], depth + 1, references[i])) return false;
            objects_[index].references = std::move(references);
            return true;
        }
        if (const auto* dict = std::get_if<PlistDict>(&storage)) {
            const auto& entries = dict->entries();
            index = open(kDictionary, entries.size());
            std::vector<std::uint64_t> references(entries.size() * 2);
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (!addString(entries[i].first, references[i])) return false;
                if (!add(entries[i].second, depth + 1, references[entries.size() + i])) return false;
            }
            objects_[index].references = std::move(references);
            return true;
        }
        std::string encoding;
        if (!encodeScalar(storage, encoding)) return false;
        index = shared(std::move(encoding));
        return true;
    }

    std::string finish() const {
        const std::size_t refSize = widthOf(objects_.size() - 1);
        std::string out(kMagic);
        std::vector<std::uint64_t> offsets;
        offsets.reserve(objects_.size());
        for (const Object& object : objects_) {
            offsets.push_back(out.size());
            out += object.head;
            for (const std::uint64_t reference : object.references) appendBigEndian(out, reference, refSize);
        }
        const std::uint64_t tableOffset = out.size();
        const std::size_t offsetSize = widthOf(offsets.back());
        for (const std::uint64_t offset : offsets) appendBigEndian(out, offset, offsetSize);
        out.append(6, '\0');
        out += static_cast<char>(offsetSize);
        out += static_cast<char>(refSize);
        appendBigEndian(out, objects_.size(), 8);
        appendBigEndian(out, 0, 8);  // the top object
        appendBigEndian(out, tableOffset, 8);
        return out;
    }

private:
    struct Object {
        std::string head;
        std::vector<std::uint64_t> references;
    };

    std::uint64_t open(unsigned type, std::uint64_t count) {
        objects_.emplace_back();
        appendMarker(objects_.back().head, type, count);
        return objects_.size() - 1;
    }

    std::uint64_t shared(std::string encoding) {
        const auto [found, added] = scalars_.try_emplace(std::move(encoding), objects_.size());
        if (added) objects_.push_back({found->first, {}});
        return found->second;
    }

    bool addString(const std::string& text, std::uint64_t& index) {
        std::string encoding;
        if (!encodeString(text, encoding)) return false;
        index = shared(std::move(encoding));
        return true;
    }

    // ASCII text as single bytes, any other as UTF-16 big-endian.
    static bool encodeString(const std::string& text, std::string& out) {
        if (!PlistGuard::isStorableText(text)) return false;
        bool ascii = true;
        for (const char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii) {
            appendMarker(out, kAsciiString, text.size());
            out += text;
            return true;
        }
        const std::string units = Unicode::utf16BigEndianFromUtf8(text);
        appendMarker(out, kUtf16String, units.size() / 2);
        out += units;
        return true;
    }

    static bool encodeScalar(const PlistNode::Storage& storage, std::string& out) {
        if (const auto* flag = std::get_if<bool>(&storage)) {
            out += static_cast<char>(*flag ? 0x09 : 0x08);
        } else if (const auto* whole = std::get_if<std::int64_t>(&storage)) {
            if (*whole >= 0) {
                appendUnsigned(out, static_cast<std::uint64_t>(*whole));
            } else {
                out += static_cast<char>((kInteger << 4) | 3);
                appendBigEndian(out, static_cast<std::uint64_t>(*whole), 8);
            }
        } else if (const auto* large = std::get_if<std::uint64_t>(&storage)) {
            appendUnsigned(out, *large);
        } else if (const auto* real = std::get_if<double>(&storage)) {
            out += static_cast<char>((kReal << 4) | 3);
            appendBigEndian(out, std::bit_cast<std::uint64_t>(*real), 8);
        } else if (const auto* text = std::get_if<std::string>(&storage)) {
            return encodeString(*text, out);
        } else if (const auto* date = std::get_if<PlistDate>(&storage)) {
            if (!std::isfinite(date->secondsSince2001)) return false;
            out += static_cast<char>((kDate << 4) | 3);
            appendBigEndian(out, std::bit_cast<std::uint64_t>(date->secondsSince2001), 8);
        } else if (const auto* data = std::get_if<PlistData>(&storage)) {
            appendMarker(out, kData, data->bytes.size());
            out += data->bytes;
        } else if (const auto* uid = std::get_if<PlistUid>(&storage)) {
            const std::size_t width = widthOf(uid->value);
            out += static_cast<char>((kUid << 4) | (width - 1));
            appendBigEndian(out, uid->value, width);
        } else {
            return false;
        }
        return true;
    }

    std::vector<Object> objects_;
    std::unordered_map<std::string, std::uint64_t> scalars_;
};

}  // namespace

std::optional<std::string> write(const PlistNode& root) {
    Writer writer;
    std::uint64_t top = 0;
    if (!writer.add(root, 1, top)) return std::nullopt;
    return writer.finish();
}

}  // namespace platform::PlistBinary
