#pragma once
// The object table of a binary property list: the trailer at its end, where each object starts, an
// object's marker and length, and a container's references. Every read stays inside the object area
// (the bytes between the magic and the offset table); a read that would leave it fails.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::PlistBinaryLayout {

constexpr std::string_view kMagic = "bplist00";
constexpr std::size_t kTrailerSize = 32;

// Object types: the high nibble of an object's marker byte.
enum Type : unsigned {
    kSimple = 0x0,  // 0x08 false, 0x09 true
    kInteger = 0x1,
    kReal = 0x2,
    kDate = 0x3,
    kData = 0x4,
    kAsciiString = 0x5,
    kUtf16String = 0x6,
    kUid = 0x8,
    kArray = 0xA,
    kSet = 0xC,
    kDictionary = 0xD,
};

// The unsigned big-endian number of `width` bytes at `at`; the caller keeps it in bounds.
std::uint64_t readBigEndian(std::string_view bytes, std::size_t at, std::size_t width);

class Layout {
public:
    explicit Layout(std::string_view bytes) : bytes_(bytes) {}

    // Reads and checks the trailer: sizes, object count and table within the file.
    bool readTrailer();

    std::uint64_t objectCount() const { return objectCount_; }
    std::uint64_t topObject() const { return topObject_; }

    // An object's type, its low marker nibble (or its count when that nibble says a count follows),
    // and where its content starts.
    struct Object {
        unsigned type = 0;
        std::uint64_t count = 0;
        std::uint64_t contentStart = 0;
    };
    bool object(std::uint64_t index, Object& out) const;

    // The `length` bytes at `at`, or false when they pass the object area.
    bool content(std::uint64_t at, std::uint64_t length, std::string_view& out) const;

    // Where a container's references start and how many it has (none for a scalar); a
    // dictionary's first half are its keys.
    struct Children {
        std::uint64_t first = 0;
        std::uint64_t count = 0;
        std::uint64_t keyCount = 0;
    };
    bool children(const Object& object, Children& out) const;
    std::uint64_t reference(const Children& children, std::uint64_t index) const {
        return readBigEndian(bytes_, children.first + index * refSize_, refSize_);
    }

private:
    std::string_view bytes_;
    std::size_t offsetSize_ = 0;
    std::size_t refSize_ = 0;
    std::uint64_t objectCount_ = 0;
    std::uint64_t topObject_ = 0;
    std::uint64_t tableOffset_ = 0;
};

}  // namespace platform::PlistBinaryLayout
