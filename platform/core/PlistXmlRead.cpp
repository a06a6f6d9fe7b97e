#include "platform/core/PlistXml.h"

#include "platform/core/PlistDateText.h"
#include "platform/core/PlistDictBuilder.h"
#include "platform/core/PlistGuard.h"
#include "platform/core/Text.h"
#include "platform/core/Unicode.h"

#include <charconv>
#include <cstdint>

namespace platform::PlistXml {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

// XML's white space.
constexpr std::string_view kSpaces = " \t\r\n";

bool isSpace(char c) { return kSpaces.find(c) != std::string_view::npos; }

std::string_view trimmed(std::string_view text) { return Text::trimmed(text, kSpaces); }

// Decimal, or hexadecimal after "0x", with an optional sign; from -2^63 to 2^64-1.
std::optional<PlistNode> integerFrom(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!negative) return PlistNode(magnitude);
    if (magnitude > std::uint64_t{1} << 63) return std::nullopt;
    return PlistNode(static_cast<std::int64_t>(0 - magnitude));
}

std::optional<double> realFrom(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Base64 with white space anywhere and padding at the end (optional).
std::optional<std::string> base64Decoded(std::string_view text) {
    std::string bytes;
    std::uint32_t bits = 0;
    int bitCount = 0;
    std::size_t padding = 0;
    for (const char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int value = base64Value(c);
        if (value < 0 || padding > 0) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes += static_cast<char>((bits >> bitCount) & 0xFF);
        }
    }
    if (bitCount >= 6 || padding > 2) return std::nullopt;  // a lone sixth of a group
    return bytes;
}

// The character an entity reference names ("lt", "#38", "#x26", ...), appended as UTF-8.
bool appendEntity(std::string& out, std::string_view name) {
    if (name == "lt") out += '<';
    else if (name == "gt") out += '>';
    else if (name == "amp") out += '&';
    else if (name == "quot") out += '"';
    else if (name == "apos") out += '\'';
    else {
        if (!name.starts_with('#')) return false;
        name.remove_prefix(1);
        const int base = name.starts_with('x') ? 16 : 10;
        if (base == 16) name.remove_prefix(1);
        std::uint32_t codePoint = 0;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), codePoint, base);
        if (name.empty() || error != std::errc() || end != name.data() + name.size() || codePoint == 0) return false;
        return Unicode::appendUtf8(out, codePoint);
    }
    return true;
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::optional<PlistNode> document() {
        if (text_.starts_with(kUtf8Mark)) at_ = kUtf8Mark.size();
        if (!skipProlog()) return std::nullopt;
        Tag root;
        if (!readTag(root) || root.closing || root.selfClosing || root.name != "plist") return std::nullopt;
        auto top = value(1);
        if (!top || !skipMisc() || !readClosingTag("plist") || !skipMisc() || at_ != text_.size()) return std::nullopt;
        return top;
    }

private:
    struct Tag {
        std::string_view name;
        bool closing = false;
        bool selfClosing = false;
    };

    bool startsWith(std::string_view marker) const { return text_.substr(at_).starts_with(marker); }

    bool skipPast(std::string_view endMarker) {
        const std::size_t end = text_.find(endMarker, at_);
        if (end == std::string_view::npos) return false;
        at_ = end + endMarker.size();
        return true;
    }

    // White space, comments and processing instructions.
    bool skipMisc() {
        while (true) {
            while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
            if (startsWith("<!--")) {
                if (!skipPast("-->")) return false;
            } else if (startsWith("<?")) {
                if (!skipPast("?>")) return false;
            } else {
                return true;
            }
        }
    }

    bool skipProlog() {
        while (true) {
            if (!skipMisc()) return false;
            if (!startsWith("<!")) return true;
            if (!skipPast(">")) return false;
        }
    }

    // The tag at the current position; attributes (quoted values may hold '>') are skipped.
    bool readTag(Tag& tag) {
        if (!startsWith("<")) return false;
        tag.closing = startsWith("</");
        const std::size_t nameStart = at_ + (tag.closing ? 2 : 1);
        std::size_t i = nameStart;
        while (i < text_.size() && !isSpace(text_[i]) && text_[i] != '/' && text_[i] != '>') ++i;
        tag.name = text_.substr(nameStart, i - nameStart);
        char quote = 0;
        for (; i < text_.size(); ++i) {
            const char c = text_[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        if (i >= text_.size() || tag.name.empty()) return false;
        tag.selfClosing = !tag.closing && text_[i - 1] == '/';
        at_ = i + 1;
        return true;
    }

    bool readClosingTag(std::string_view name) {
        Tag tag;
        return readTag(tag) && tag.closing && tag.name == name;
    }

    // The text up to the element's closing tag: entities decoded, CDATA kept, comments dropped.
    bool elementText(std::string_view name, std::string& out) {
        while (true) {
            const std::size_t special = text_.find_first_of("<&", at_);
            if (special == std::string_view::npos) return false;
            out.append(text_.substr(at_, special - at_));
            at_ = special;
            if (text_[at_] == '&') {
                const std::size_t end = text_.find(';', at_);
                if (end == std::string_view::npos || !appendEntity(out, text_.substr(at_ + 1, end - at_ - 1)))
                    return false;
                at_ = end + 1;
            } else if (startsWith("<![CDATA[")) {
                const std::size_t start = at_ + 9;
                if (!skipPast("]]>")) return false;
                out.append(text_.substr(start, at_ - 3 - start));
            } else if (startsWith("<!--")) {
                if (!skipPast("-->")) return false;
            } else {
                return readClosingTag(name);
            }
        }
    }

    std::optional<std::string> scalarText(const Tag& tag) {
        std::string text;
        if (!tag.selfClosing && !elementText(tag.name, text)) return std::nullopt;
        return text;
    }

    std::optional<PlistNode> value(std::size_t depth) {
        Tag tag;
        if (depth > PlistGuard::kMaxDepth || !skipMisc() || !readTag(tag) || tag.closing) return std::nullopt;
        if (tag.name == "dict") return dictionary(tag, depth);
        if (tag.name == "array") return array(tag, depth);
        auto text = scalarText(tag);
        if (!text) return std::nullopt;
        if (tag.name == "string") return PlistNode(std::move(*text));
        const std::string_view content = trimmed(*text);
        if (tag.name == "true" || tag.name == "false")
            return content.empty() ? std::optional<PlistNode>(tag.name == "true") : std::nullopt;
        if (tag.name == "integer") return integerFrom(content);
        if (tag.name == "real") {
            if (auto real = realFrom(content)) return PlistNode(*real);
        } else if (tag.name == "date") {
            if (auto seconds = PlistDateText::secondsSince2001(content)) return PlistNode(PlistDate{*seconds});
        } else if (tag.name == "data") {
            if (auto bytes = base64Decoded(*text)) return PlistNode(PlistData{std::move(*bytes)});
        }
        return std::nullopt;
    }

    // Whether the next thing is the closing tag of `name` (read when it is).
    bool closes(std::string_view name, bool& closed) {
        if (!skipMisc()) return false;
        closed = startsWith("</");
        return !closed || readClosingTag(name);
    }

    std::optional<PlistNode> array(const Tag& tag, std::size_t depth) {
        PlistArray items;
        bool closed = tag.selfClosing;
        while (!closed) {
            if (!closes("array", closed)) return std::nullopt;
            if (closed) break;
            auto item = value(depth + 1);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        }
        return PlistNode(std::move(items));
    }

    // XML has no UID element: a UID is a dictionary whose only key is "CF$UID", holding an integer.
    std::optional<PlistNode> dictionary(const Tag& tag, std::size_t depth) {
        PlistDictBuilder dict;
        bool closed = tag.selfClosing;
        while (!closed) {
            if (!closes("dict", closed)) return std::nullopt;
            if (closed) break;
            Tag keyTag;
            if (!readTag(keyTag) || keyTag.closing || keyTag.name != "key") return std::nullopt;
            auto key = scalarText(keyTag);
            auto item = key ? value(depth + 1) : std::nullopt;
            if (!item) return std::nullopt;
            dict.add(std::move(*key), std::move(*item));
        }
        PlistDict result = dict.take();
        if (result.size() == 1 && result.entries().front().first == "CF$UID") {
            const PlistNode& id = result.entries().front().second;
            if (const auto* small = id.get<std::int64_t>()) return PlistNode(PlistUid{static_cast<std::uint64_t>(*small)});
            if (const auto* large = id.get<std::uint64_t>()) return PlistNode(PlistUid{*large});
        }
        return PlistNode(std::move(result));
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<PlistNode> read(std::string_view bytes) {
    std::optional<std::string> transcoded;
    if (bytes.starts_with(kUtf16LittleEndianMark) || bytes.starts_with(kUtf16BigEndianMark)) {
        transcoded = Unicode::utf8FromUtf16(bytes.substr(2), bytes.starts_with(kUtf16BigEndianMark));
        if (!transcoded) return std::nullopt;
        bytes = *transcoded;
    }
    if (!PlistGuard::isSafeXml(bytes)) return std::nullopt;
    return Reader(bytes).document();
}

}  // namespace platform::PlistXml
