#include "platform/core/PlistGuard.h"

#include <cstdint>
#include <vector>

namespace platform::PlistGuard {

namespace {

constexpr std::string_view kBinaryMagic = "bplist00";
constexpr std::size_t kTrailerSize = 32;

std::uint64_t readBigEndian(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The object table of a binary property list, as its trailer describes it.
class BinaryLayout {
public:
    explicit BinaryLayout(std::string_view bytes) : bytes_(bytes) {}

    bool readTrailer() {
        if (bytes_.size() < kBinaryMagic.size() + kTrailerSize) return false;
        const std::size_t trailer = bytes_.size() - kTrailerSize;
        offsetSize_ = static_cast<unsigned char>(bytes_[trailer + 6]);
        refSize_ = static_cast<unsigned char>(bytes_[trailer + 7]);
        objectCount_ = readBigEndian(bytes_, trailer + 8, 8);
        topObject_ = readBigEndian(bytes_, trailer + 16, 8);
        tableOffset_ = readBigEndian(bytes_, trailer + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) return false;
        if (objectCount_ == 0 || topObject_ >= objectCount_) return false;
        if (tableOffset_ < kBinaryMagic.size() || tableOffset_ > trailer) return false;
        return objectCount_ <= (trailer - tableOffset_) / offsetSize_;
    }

    std::uint64_t objectCount() const { return objectCount_; }
    std::uint64_t topObject() const { return topObject_; }

    // Where an object's references start and how many it has (none for a scalar); a dictionary's
    // first half are its keys.
    struct Children {
        std::uint64_t first = 0;
        std::uint64_t count = 0;
        std::uint64_t keyCount = 0;
    };
    bool children(std::uint64_t object, Children& out) const {
        Header header;
        if (!readHeader(object, header)) return false;
        const bool isDict = header.type == 0xD;
        if (header.type != 0xA && header.type != 0xC && !isDict) {
            out = {};
            return true;
        }
        const std::uint64_t room = (tableOffset_ - header.contentStart) / refSize_;
        if (header.count > (isDict ? room / 2 : room)) return false;
        out = {header.contentStart, isDict ? header.count * 2 : header.count, isDict ? header.count : 0};
        return true;
    }

    // A dictionary key that libplist accepts: an ASCII or UTF-16 string without NUL characters.
    bool isUsableKey(std::uint64_t object) const {
        Header header;
        if (!readHeader(object, header) || (header.type != 0x5 && header.type != 0x6)) return false;
        const std::uint64_t unit = header.type == 0x5 ? 1 : 2;
        if (header.count > (tableOffset_ - header.contentStart) / unit) return false;
        for (std::uint64_t i = 0; i < header.count; ++i) {
            if (readBigEndian(bytes_, header.contentStart + i * unit, unit) == 0) return false;
        }
        return true;
    }

    std::uint64_t reference(const Children& children, std::uint64_t index) const {
        return readBigEndian(bytes_, children.first + index * refSize_, refSize_);
    }

private:
    // An object's type nibble, its element count and where its content starts.
    struct Header {
        unsigned type = 0;
        std::uint64_t count = 0;
        std::uint64_t contentStart = 0;
    };
    bool readHeader(std::uint64_t object, Header& out) const {
        const std::uint64_t offset = readBigEndian(bytes_, tableOffset_ + object * offsetSize_, offsetSize_);
        if (offset < kBinaryMagic.size() || offset >= tableOffset_) return false;
        const unsigned marker = static_cast<unsigned char>(bytes_[offset]);
        out = {marker >> 4, marker & 0xFu, offset + 1};
        if (out.count != 0xF) return true;
        if (out.contentStart >= tableOffset_) return false;
        const unsigned countMarker = static_cast<unsigned char>(bytes_[out.contentStart]);
        const std::uint64_t width = std::uint64_t{1} << (countMarker & 0xF);
        if ((countMarker >> 4) != 0x1 || width > 8 || out.contentStart + 1 + width > tableOffset_) return false;
        out.count = readBigEndian(bytes_, out.contentStart + 1, width);
        out.contentStart += 1 + width;
        return true;
    }

    std::string_view bytes_;
    std::size_t offsetSize_ = 0;
    std::size_t refSize_ = 0;
    std::uint64_t objectCount_ = 0;
    std::uint64_t topObject_ = 0;
    std::uint64_t tableOffset_ = 0;
};

// Walks the object graph depth first without recursion, measuring every object once: its height
// and its node count once shared objects are expanded. A cycle, a bad reference or a limit passed
// ends the walk.
class BinaryWalk {
public:
    explicit BinaryWalk(const BinaryLayout& layout) : layout_(layout), objects_(layout.objectCount()) {}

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
            if (isKey && !layout_.isUsableKey(child)) return false;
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
        BinaryLayout::Children children;
        std::uint64_t next = 0;
        std::uint16_t height = 1;
        std::uint32_t nodes = 1;
    };

    bool open(std::uint64_t object) {
        if (stack_.size() >= kMaxDepth) return false;
        Frame frame;
        frame.object = object;
        if (!layout_.children(object, frame.children)) return false;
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

    const BinaryLayout& layout_;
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

bool hasBinaryMagic(std::string_view bytes) { return bytes.starts_with(kBinaryMagic); }

bool isSafeBinary(std::string_view bytes) {
    if (!hasBinaryMagic(bytes)) return false;
    BinaryLayout layout(bytes);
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
