#include "platform/capture/x11/XImageConversion.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <vector>

namespace {

// An X image over caller-owned pixel data (the image frees nothing).
XImage describe(std::vector<unsigned char>& data, int width, int height, int bitsPerPixel, unsigned long red,
                unsigned long green, unsigned long blue) {
    XImage image{};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(data.data());
    image.byte_order = LSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = LSBFirst;
    image.bitmap_pad = 32;
    image.depth = bitsPerPixel == 32 ? 24 : bitsPerPixel;
    image.bits_per_pixel = bitsPerPixel;
    image.bytes_per_line = static_cast<int>(data.size()) / height;
    image.red_mask = red;
    image.green_mask = green;
    image.blue_mask = blue;
    EXPECT_NE(XInitImage(&image), 0);
    return image;
}

}  // namespace

TEST(XImageConversion, TrueColourPixelsAreSharedAsTheyAreAndMadeOpaqueInPlaceOnDemand) {
    // Two rows of two pixels, each row padded to 12 bytes; X leaves the fourth byte undefined.
    std::vector<unsigned char> data = {0x30, 0x20, 0x10, 0x00, 0xff, 0xff, 0xff, 0x7f, 0xee, 0xee, 0xee, 0x00,
                                       0x00, 0x00, 0x00, 0x12, 0x01, 0x02, 0x03, 0xff, 0xee, 0xee, 0xee, 0x00};
    XImage image = describe(data, 2, 2, 32, 0xff0000, 0xff00, 0xff);
    ASSERT_TRUE(platform::x11::hasRgb32Layout(image));
    int released = 0;
    {
        auto countRelease = [](void* count) { ++*static_cast<int*>(count); };
        const platform::RawFrame frame = platform::x11::wrapRaw(image, countRelease, &released);
        ASSERT_EQ(frame.size(), QSize(2, 2));
        EXPECT_EQ(frame.constBits(), data.data());
        EXPECT_EQ(data[3], 0x00) << "a raw frame leaves the padding as X left it";
        const QImage out = frame.opaqueImage();
        EXPECT_EQ(out.format(), QImage::Format_RGB32);
        EXPECT_EQ(out.constBits(), data.data());
        EXPECT_EQ(out.pixel(0, 0), 0xff102030u);
        EXPECT_EQ(out.pixel(1, 0), 0xffffffffu);
        EXPECT_EQ(out.pixel(0, 1), 0xff000000u);
        EXPECT_EQ(out.pixel(1, 1), 0xff030201u);
        EXPECT_EQ(data[11], 0x00) << "the row padding is left alone";
        EXPECT_EQ(released, 0);
    }
    EXPECT_EQ(released, 1);

    image.blue_mask = 0xff0000;
    image.red_mask = 0xff;
    EXPECT_FALSE(platform::x11::hasRgb32Layout(image)) << "BGR order needs the converting path";
}

TEST(XImageConversion, OtherVisualsAreWidenedToEightBitsPerChannel) {
    // 16-bit 5-6-5 pixels, little-endian.
    const std::vector<std::pair<std::uint16_t, QRgb>> cases = {
        {0xf800, 0xffff0000u}, {0x07e0, 0xff00ff00u}, {0x001f, 0xff0000ffu},
        {0x0000, 0xff000000u}, {0xffff, 0xffffffffu}, {0x8410, 0xff848284u},
    };
    std::vector<unsigned char> data(cases.size() * 2 + 4);  // one row, padded to 32 bits
    for (std::size_t i = 0; i < cases.size(); ++i) std::memcpy(&data[i * 2], &cases[i].first, 2);
    const XImage image = describe(data, static_cast<int>(cases.size()), 1, 16, 0xf800, 0x07e0, 0x001f);
    const QImage out = platform::x11::copyToRgb32(image);
    EXPECT_FALSE(platform::x11::hasRgb32Layout(image));
    ASSERT_EQ(out.width(), static_cast<int>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(out.pixel(static_cast<int>(i), 0), cases[i].second) << "pixel " << std::hex << cases[i].first;
}
