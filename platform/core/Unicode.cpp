#include "platform/core/Unicode.h"

#include <vector>

namespace platform::Unicode {

namespace {

struct CodePointRange {
    std::uint32_t first;
    std::uint32_t last;
};

constexpr CodePointRange kBidiControls[] = {{0x061C, 0x061C}, {0x200E, 0x200F}, {0x202A, 0x202E}, {0x2066, 0x2069}};

// The UTF-8 form of every bidirectional control.
const std::vector<std::string>& bidiControlSequences() {
    static const std::vector<std::string> sequences = [] {
        std::vector<std::string> list;
        for (const CodePointRange& range : kBidiControls)
            for (std::uint32_t codePoint = range.first; codePoint <= range.last; ++codePoint)
                appendUtf8(list.emplace_back(), codePoint);
        return list;
    }();
    return sequences;
}

// The length of the bidirectional control that starts at the front of `text`; 0 when none does.
std::size_t bidiControlLengthAtFront(std::string_view text) {
    for (const std::string& sequence : bidiControlSequences())
        if (text.starts_with(sequence)) return sequence.size();
    return 0;
}

void appendUnit(std::string& out, std::uint32_t unit) {
    out += static_cast<char>(unit >> 8);
    out += static_cast<char>(unit & 0xFF);
}

}  // namespace

bool appendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return false;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return true;
}

std::optional<std::string> utf8FromUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    const auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (std::uint32_t{first} << 8 | second) : (std::uint32_t{second} << 8 | first);
    };
    std::string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        std::uint32_t codePoint = unitAt(i);
        if (isHighSurrogate(codePoint)) {
            if (i + 2 >= bytes.size()) return std::nullopt;
            const std::uint32_t low = unitAt(i + 2);
            if (!isLowSurrogate(low)) return std::nullopt;
            codePoint = combineSurrogates(codePoint, low);
            i += 2;
        }
        if (!appendUtf8(text, codePoint)) return std::nullopt;
    }
    return text;
}

std::string utf16BigEndianFromUtf8(std::string_view text) {
    std::string units;
    units.reserve(text.size() * 2);
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::uint32_t codePoint = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        if (codePoint >= 0x10000) {
            codePoint -= 0x10000;
            appendUnit(units, 0xD800 + (codePoint >> 10));
            appendUnit(units, 0xDC00 + (codePoint & 0x3FF));
        } else {
            appendUnit(units, codePoint);
        }
    }
    return units;
}

std::string withoutBidiControls(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (const std::size_t length = bidiControlLengthAtFront(text.substr(i))) i += length;
        else result += text[i++];
    }
    return result;
}

}  // namespace platform::Unicode
