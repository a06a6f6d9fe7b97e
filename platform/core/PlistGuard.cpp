#include "platform/core/PlistGuard.h"

#include "platform/core/PlistBinaryLayout.h"

#include <cstdint>
#include <vector>

namespace platform::PlistGuard {

namespace {

using PlistBinaryLayout::Layout;

// A dictionary key that libplist accepts: an ASCII or UTF-16 string without NUL characters.
bool isUsableKey(const Layout& layout, std::uint64_t index) {
    Layout::Object key;
    if (!layout.object(index, key)) return false;
    if (key.type != PlistBinaryLayout::kAsciiString && key.type != PlistBinaryLayout::kUtf16String) return false;
    const std::uint64_t unit = key.type == PlistBinaryLayout::kAsciiString ? 1 : 2;
    std::string_view text;
    if (key.count > UINT64_MAX / unit || !layout.content(key.contentStart, key.count * unit, text)) return false;
    for (std::size_t i = 0; i < text.size(); i += unit) {
        if (PlistBinaryLayout::readBigEndian(text, i, unit) == 0) return false;
    }
    return true;
}

// Walks the object graph depth first without recursion, measuring every object once: its height
// and its node count once shared objects are expanded. A cycle, a bad reference or a limit passed
// ends the walk.
class BinaryWalk {
public:
    explicit BinaryWalk(const Layout& layout) : layout_(layout), objects_(layout.objectCount()) {}

    bool run() {
        if (!open(layout_.topObject())) return false;
        while (!stack_.empty()) {
            Frame& frame = stack_.back();
            if (frame.next == frame.children.count) {
                const Frame done = frame;
                stack_.pop_back();
                objects_[done.object] = {State::Measured, done.height, done.nodes};
                if (!stack_.empty() && !addChild(stack_.back(), done.height, done.nodes)) return false;
                continue;
            }
            const bool isKey = frame.next < frame.children.keyCount;
            const std::uint64_t child = layout_.reference(frame.children, frame.next++);
            if (child >= objects_.size()) return false;
            if (isKey && !isUsableKey(layout_, child)) return false;
            const Measure& known = objects_[child];
            if (known.state == State::Open) return false;  // a cycle
            if (known.state == State::Measured) {
                if (!addChild(frame, known.height, known.nodes)) return false;
            } else if (!open(child)) {
                return false;
            }
        }
        return true;
    }

private:
    enum class State : std::uint8_t { Unseen, Open, Measured };
    struct Measure {
        State state = State::Unseen;
        std::uint16_t height = 0;
        std::uint32_t nodes = 0;
    };
    struct Frame {
        std::uint64_t object = 0;
        Layout::Children children;
        std::uint64_t next = 0;
        std::uint16_t height = 1;
        std::uint32_t nodes = 1;
    };

    bool open(std::uint64_t object) {
        if (stack_.size() >= kMaxDepth) return false;
        Frame frame;
        frame.object = object;
        Layout::Object header;
        if (!layout_.object(object, header) || !layout_.children(header, frame.children)) return false;
        objects_[object].state = State::Open;
        stack_.push_back(frame);
        return true;
    }

    static bool addChild(Frame& parent, std::uint16_t height, std::uint32_t nodes) {
        if (height + 1u > parent.height) parent.height = static_cast<std::uint16_t>(height + 1u);
        if (parent.height > kMaxDepth) return false;
        if (nodes > kMaxNodes - parent.nodes) return false;
        parent.nodes += nodes;
        return true;
    }

    const Layout& layout_;
    std::vector<Measure> objects_;
    std::vector<Frame> stack_;
};

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::size_t skipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && isXmlSpace(text[at])) ++at;
    return at;
}

// The position just past the end marker, or npos.
std::size_t skipPast(std::string_view text, std::size_t at, std::string_view endMarker) {
    const std::size_t end = text.find(endMarker, at);
    return end == std::string_view::npos ? end : end + endMarker.size();
}

// The position of the '>' that closes the tag starting at `at`, quoted attribute values skipped.
std::size_t tagEnd(std::string_view text, std::size_t at) {
    char quote = 0;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

// Skips processing instructions, comments and the document type before the root element.
std::size_t skipProlog(std::string_view text) {
    std::size_t at = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    while (true) {
        at = skipSpace(text, at);
        const std::string_view rest = text.substr(at);
        std::size_t next = std::string_view::npos;
        if (rest.starts_with("<?")) next = skipPast(text, at, "?>");
        else if (rest.starts_with("<!--")) next = skipPast(text, at, "-->");
        else if (rest.starts_with("<!")) next = skipPast(text, at, ">");
        else return at;
        if (next == std::string_view::npos) return next;
        at = next;
    }
}

bool startsWithPlistElement(std::string_view text, std::size_t at) {
    constexpr std::string_view kOpen = "<plist";
    if (text.substr(at, kOpen.size()) != kOpen || at + kOpen.size() >= text.size()) return false;
    const char after = text[at + kOpen.size()];
    return isXmlSpace(after) || after == '>' || after == '/';
}

bool endsWithPlistClose(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && isXmlSpace(text[end - 1])) --end;
    return text.substr(0, end).ends_with("</plist>");
}

// Counts element nesting from the root element on; comments, CDATA and processing instructions are
// skipped whole.
bool hasPlistElementShape(std::string_view text, std::size_t at) {
    std::size_t depth = 0;
    std::size_t valuesInRoot = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            at = skipPast(text, at, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            at = skipPast(text, at, "]]>");
        } else if (rest.starts_with("<?")) {
            at = skipPast(text, at, "?>");
        } else if (rest.starts_with("<!")) {
            return false;
        } else {
            const std::size_t end = tagEnd(text, at);
            if (end == std::string_view::npos) return false;
            if (rest.starts_with("</")) {
                if (depth == 0) return false;
                --depth;
                if (depth == 0) return valuesInRoot == 1 && skipSpace(text, end + 1) == text.size();
            } else {
                if (depth == 1) ++valuesInRoot;
                if (text[end - 1] != '/' && ++depth > kMaxDepth + 1) return false;
                if (depth == 0) return false;  // a self-closing root holds no value
            }
            at = end + 1;
        }
        if (at == std::string_view::npos) return false;
    }
    return false;
}

}  // namespace

bool hasBinaryMagic(std::string_view bytes) { return bytes.starts_with(PlistBinaryLayout::kMagic); }

bool isSafeBinary(std::string_view bytes) {
    if (!hasBinaryMagic(bytes)) return false;
    Layout layout(bytes);
    return layout.readTrailer() && BinaryWalk(layout).run();
}

bool isSafeXml(std::string_view bytes) {
    const std::size_t root = skipProlog(bytes);
    if (root == std::string_view::npos || !startsWithPlistElement(bytes, root)) return false;
    return endsWithPlistClose(bytes) && hasPlistElementShape(bytes, root);
}

bool isStorableText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead == 0) return false;
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < kSmallestOfLength[length] || codePoint > 0x10FFFF) return false;
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return false;
        i += length;
    }
    return true;
}

}  // namespace platform::PlistGuard
