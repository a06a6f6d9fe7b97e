#include "app/settings/PictureDensity.h"

#include "platform/gui/PictureFormats.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace PictureDensity {

namespace {

constexpr double kCentimetresPerInch = 2.54;
constexpr double kMetresPerInch = 0.0254;

// Unsigned integers of `size` bytes at `offset`, big- or little-endian; nothing past the end.
std::optional<std::uint32_t> readUnsigned(std::string_view bytes, std::size_t offset, int size, bool bigEndian) {
    if (offset > bytes.size() || bytes.size() - offset < std::size_t(size)) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        const auto byte = std::uint8_t(bytes[offset + (bigEndian ? i : size - 1 - i)]);
        value = (value << 8) | byte;
    }
    return value;
}

std::optional<Dpi> positive(double x, double y) {
    if (!(x > 0) || !(y > 0)) return std::nullopt;
    return Dpi{x, y};
}

// PNG: the "pHYs" chunk before the first "IDAT"; unit 1 is the metre, 0 an aspect ratio only.
std::optional<Dpi> fromPng(std::string_view bytes) {
    std::size_t offset = 8;
    while (auto length = readUnsigned(bytes, offset, 4, true)) {
        const std::string_view type = bytes.substr(offset + 4, 4);
        if (type == "IDAT" || type == "IEND") break;
        if (type == "pHYs" && *length == 9) {
            const auto x = readUnsigned(bytes, offset + 8, 4, true), y = readUnsigned(bytes, offset + 12, 4, true);
            const auto unit = readUnsigned(bytes, offset + 16, 1, true);
            if (!x || !y || unit != 1u) return std::nullopt;
            // Whole pixels per metre cannot state a whole number of dots per inch; the nearest one is meant.
            return positive(std::round(*x * kMetresPerInch), std::round(*y * kMetresPerInch));
        }
        offset += std::size_t(*length) + 12;
    }
    return std::nullopt;
}

// A resolution in `unit` (1: inch, 2: centimetre, as JFIF counts; Exif's 2 and 3 are mapped to
// these before) as dots per inch.
std::optional<Dpi> inUnit(double x, double y, int unit) {
    if (unit == 1) return positive(x, y);
    if (unit == 2) return positive(x * kCentimetresPerInch, y * kCentimetresPerInch);
    return std::nullopt;
}

// Exif: the TIFF structure after "Exif\0\0"; XResolution and YResolution (rationals) of the first
// image directory with its ResolutionUnit (2: inch, the default; 3: centimetre).
std::optional<Dpi> fromExif(std::string_view tiff) {
    const bool big = tiff.substr(0, 2) == "MM";
    if (!big && tiff.substr(0, 2) != "II") return std::nullopt;
    const auto first = readUnsigned(tiff, 4, 4, big);
    const auto count = first ? readUnsigned(tiff, *first, 2, big) : std::nullopt;
    if (!count) return std::nullopt;
    double x = 0, y = 0;
    int unit = 1;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::size_t entry = *first + 2 + std::size_t(i) * 12;
        const auto tag = readUnsigned(tiff, entry, 2, big);
        if (!tag) return std::nullopt;
        if (*tag == 0x0128) {
            const auto value = readUnsigned(tiff, entry + 8, 2, big);
            if (value == 3u) unit = 2;
            else if (value != 2u) unit = 0;
        } else if (*tag == 0x011A || *tag == 0x011B) {
            const auto at = readUnsigned(tiff, entry + 8, 4, big);
            const auto numerator = at ? readUnsigned(tiff, *at, 4, big) : std::nullopt;
            const auto denominator = at ? readUnsigned(tiff, *at + 4, 4, big) : std::nullopt;
            if (!numerator || !denominator || *denominator == 0) return std::nullopt;
            (*tag == 0x011A ? x : y) = double(*numerator) / *denominator;
        }
    }
    return inUnit(x, y, unit);
}

// JPEG: the segments before the first scan; a JFIF density with a unit comes first, else Exif.
std::optional<Dpi> fromJpeg(std::string_view bytes) {
    std::optional<Dpi> exif;
    std::size_t offset = 2;
    while (offset + 4 <= bytes.size() && std::uint8_t(bytes[offset]) == 0xFF) {
        const auto marker = std::uint8_t(bytes[offset + 1]);
        const auto length = readUnsigned(bytes, offset + 2, 2, true);
        if (marker == 0xDA || !length || *length < 2) break;
        const std::string_view segment = bytes.substr(offset + 4, *length - 2);
        if (marker == 0xE0 && segment.substr(0, 5) == std::string_view("JFIF\0", 5)) {
            const auto unit = readUnsigned(segment, 7, 1, true);
            const auto x = readUnsigned(segment, 8, 2, true), y = readUnsigned(segment, 10, 2, true);
            if (unit && x && y && *unit != 0) return inUnit(*x, *y, int(*unit));
        } else if (marker == 0xE1 && !exif && segment.substr(0, 6) == std::string_view("Exif\0\0", 6)) {
            exif = fromExif(segment.substr(6));
        }
        offset += 2 + *length;
    }
    return exif;
}

}  // namespace

std::optional<Dpi> declared(std::string_view bytes) {
    const std::string format = platform::Images::formatBySignature(bytes);
    if (format == "png") return fromPng(bytes);
    if (format == "jpeg") return fromJpeg(bytes);
    if (format == "tiff") return fromExif(bytes);  // a TIFF file: the structure Exif borrows
    return std::nullopt;
}

}  // namespace PictureDensity
