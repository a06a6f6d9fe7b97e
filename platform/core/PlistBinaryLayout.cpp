#include "platform/core/PlistBinaryLayout.h"

namespace platform::PlistBinaryLayout {

namespace {

// Types whose low marker nibble is a count, 0xF meaning that an integer object holding it follows.
bool hasCount(unsigned type) {
    return type == kData || type == kAsciiString || type == kUtf16String || type == kArray || type == kSet ||
           type == kDictionary;
}

}  // namespace

std::uint64_t readBigEndian(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

bool Layout::readTrailer() {
    if (bytes_.size() < kMagic.size() + kTrailerSize) return false;
    const std::size_t trailer = bytes_.size() - kTrailerSize;
    offsetSize_ = static_cast<unsigned char>(bytes_[trailer + 6]);
    refSize_ = static_cast<unsigned char>(bytes_[trailer + 7]);
    objectCount_ = readBigEndian(bytes_, trailer + 8, 8);
    topObject_ = readBigEndian(bytes_, trailer + 16, 8);
    tableOffset_ = readBigEndian(bytes_, trailer + 24, 8);
    if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) return false;
    if (objectCount_ == 0 || topObject_ >= objectCount_) return false;
    if (tableOffset_ < kMagic.size() || tableOffset_ > trailer) return false;
    return objectCount_ <= (trailer - tableOffset_) / offsetSize_;
}

bool Layout::object(std::uint64_t index, Object& out) const {
    if (index >= objectCount_) return false;
    const std::uint64_t offset = readBigEndian(bytes_, tableOffset_ + index * offsetSize_, offsetSize_);
    if (offset < kMagic.size() || offset >= tableOffset_) return false;
    const unsigned marker = static_cast<unsigned char>(bytes_[offset]);
    out = {marker >> 4, marker & 0xFu, offset + 1};
    if (out.count != 0xF || !hasCount(out.type)) return true;
    if (out.contentStart >= tableOffset_) return false;
    const unsigned countMarker = static_cast<unsigned char>(bytes_[out.contentStart]);
    const std::uint64_t width = std::uint64_t{1} << (countMarker & 0xF);
    if ((countMarker >> 4) != kInteger || width > 8 || out.contentStart + 1 + width > tableOffset_) return false;
    out.count = readBigEndian(bytes_, out.contentStart + 1, width);
    out.contentStart += 1 + width;
    return true;
}

bool Layout::content(std::uint64_t at, std::uint64_t length, std::string_view& out) const {
    if (at > tableOffset_ || length > tableOffset_ - at) return false;
    out = bytes_.substr(at, length);
    return true;
}

bool Layout::children(const Object& object, Children& out) const {
    const bool isDict = object.type == kDictionary;
    if (object.type != kArray && object.type != kSet && !isDict) {
        out = {};
        return true;
    }
    const std::uint64_t room = (tableOffset_ - object.contentStart) / refSize_;
    if (object.count > (isDict ? room / 2 : room)) return false;
    out = {object.contentStart, isDict ? object.count * 2 : object.count, isDict ? object.count : 0};
    return true;
}

}  // namespace platform::PlistBinaryLayout
