#include "app/settings/PictureDensity.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using PictureDensity::Dpi;

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int value : values) out.push_back(char(value));
    return out;
}

// A JPEG start with one segment of `marker` holding `body`.
std::string jpegWith(int marker, const std::string& body) {
    const std::size_t length = body.size() + 2;
    return bytes({0xFF, 0xD8, 0xFF, marker, int(length >> 8), int(length & 0xFF)}) + body +
           bytes({0xFF, 0xDA, 0x00, 0x02});
}

std::string jfif(int unit, int x, int y) {
    return std::string("JFIF\0", 5) + bytes({1, 2, unit, x >> 8, x & 0xFF, y >> 8, y & 0xFF, 0, 0});
}

// Exif, big-endian: one directory with XResolution, YResolution (x/1, y/1) and ResolutionUnit.
std::string exif(int x, int y, int unit) {
    std::string tiff = bytes({'M', 'M', 0, 42, 0, 0, 0, 8, 0, 3});
    const auto entry = [](int tag, int type, int value) {
        return bytes({tag >> 8, tag & 0xFF, 0, type, 0, 0, 0, 1, value >> 24, (value >> 16) & 0xFF, (value >> 8) & 0xFF,
                      value & 0xFF});
    };
    const int rationals = 8 + 2 + 3 * 12 + 4;
    tiff += entry(0x011A, 5, rationals) + entry(0x011B, 5, rationals + 8) + entry(0x0128, 3, unit << 16);
    tiff += bytes({0, 0, 0, 0});
    tiff += bytes({0, 0, x >> 8, x & 0xFF, 0, 0, 0, 1, 0, 0, y >> 8, y & 0xFF, 0, 0, 0, 1});
    return std::string("Exif\0\0", 6) + tiff;
}

std::string png(const std::string& chunks) { return std::string("\x89PNG\r\n\x1a\n", 8) + chunks; }

std::string pngChunk(const std::string& type, const std::string& data) {
    const std::size_t n = data.size();
    return bytes({int(n >> 24), int((n >> 16) & 0xFF), int((n >> 8) & 0xFF), int(n & 0xFF)}) + type + data +
           bytes({0, 0, 0, 0});
}

std::string phys(int perMetre, int unit) {
    return pngChunk("pHYs", bytes({0, 0, perMetre >> 8, perMetre & 0xFF, 0, 0, perMetre >> 8, perMetre & 0xFF, unit}));
}

TEST(PictureDensity, ReadsTheResolutionTheHeaderDeclares) {
    struct Case {
        std::string file;
        std::optional<Dpi> dpi;
        const char* name;
    };
    const Case cases[] = {
        {png(pngChunk("IHDR", std::string(13, '\0')) + phys(5669, 1)), Dpi{144, 144}, "PNG pHYs, nearest whole dpi"},
        {png(phys(5669, 0)), std::nullopt, "PNG aspect ratio only"},
        {png(pngChunk("IDAT", "xx") + phys(5669, 1)), std::nullopt, "PNG pHYs after the pixels"},
        {png(""), std::nullopt, "PNG without pHYs"},
        {jpegWith(0xE0, jfif(1, 300, 150)), Dpi{300, 150}, "JFIF in inches"},
        {jpegWith(0xE0, jfif(2, 100, 100)), Dpi{254, 254}, "JFIF in centimetres"},
        {jpegWith(0xE0, jfif(0, 1, 1)), std::nullopt, "JFIF aspect ratio only"},
        {jpegWith(0xE0, jfif(1, 0, 0)), std::nullopt, "JFIF zero"},
        {jpegWith(0xE1, exif(240, 240, 2)), Dpi{240, 240}, "Exif in inches"},
        {jpegWith(0xE1, exif(40, 40, 3)), Dpi{101.6, 101.6}, "Exif in centimetres"},
        {jpegWith(0xE1, exif(240, 240, 2).substr(0, 30)), std::nullopt, "Exif cut short"},
        {jpegWith(0xE0, jfif(1, 300, 150)).substr(0, 12), std::nullopt, "JFIF cut short"},
        {"GIF89a", std::nullopt, "another format"},
        {"", std::nullopt, "empty"},
    };
    for (const Case& c : cases) {
        const std::optional<Dpi> dpi = PictureDensity::declared(c.file);
        ASSERT_EQ(dpi.has_value(), c.dpi.has_value()) << c.name;
        if (!dpi) continue;
        EXPECT_NEAR(dpi->x, c.dpi->x, 1e-9) << c.name;
        EXPECT_NEAR(dpi->y, c.dpi->y, 1e-9) << c.name;
    }
}

}  // namespace
