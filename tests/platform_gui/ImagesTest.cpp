#include "platform/gui/Images.h"

#include "tests/platform_gui/QtPrinters.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

using platform::Images::decode;
using platform::Images::rgbaBitmap;
using platform::Images::thumbnail;

namespace {

QByteArray encoded(const QImage& image, const char* format,
                   QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setTransformation(transformation);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

QImage filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void putLE(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

// A BMP header (24 bits per pixel) that claims the given size, followed by a few pixel bytes.
std::string bmpHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes(54 + 16, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    putLE(bytes, 2, std::uint32_t(bytes.size()), 4);
    putLE(bytes, 10, 54, 4);      // pixel data offset
    putLE(bytes, 14, 40, 4);      // info header size
    putLE(bytes, 18, width, 4);
    putLE(bytes, 22, height, 4);
    putLE(bytes, 26, 1, 2);       // planes
    putLE(bytes, 28, 24, 2);      // bits per pixel
    return bytes;
}

}  // namespace

TEST(Images, DecodesAPictureFile) {
    testsupport::ScratchEnvironment scratch;
    const std::string path = scratch.root() + "/picture.png";
    testsupport::writeFile(path, encoded(filled({30, 20}, Qt::red), "png").toStdString());
    const QImage image = decode(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(30, 20));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));

    // The header check accepts a real BMP of ordinary size.
    testsupport::writeFile(path + ".bmp", encoded(filled({7, 3}, Qt::blue), "bmp").toStdString());
    EXPECT_EQ(decode(path + ".bmp").size(), QSize(7, 3));
}

TEST(Images, RefusesWhatIsNotASaneRegularPictureFile) {
    testsupport::ScratchEnvironment scratch;
    const std::string folder = scratch.root();

    const std::string fifo = folder + "/fifo.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string huge = folder + "/huge.png";
    testsupport::writeFile(huge, encoded(filled({2, 2}, Qt::red), "png").toStdString());
    ASSERT_EQ(::truncate(huge.c_str(), off_t(platform::Images::kMaxFileBytes) + 1), 0);  // sparse, instant

    struct Case {
        const char* name;
        std::string bytes;  // written to "<name>" unless empty
    };
    const Case cases[] = {
        {"100000 px each way", bmpHeader(100000, 100000)},
        {"one side over 16384 px", encoded(filled({20000, 2}, Qt::red), "bmp").toStdString()},  // a whole picture
        {"over 100 megapixels", bmpHeader(12000, 12000)},
        {"not a picture", "just some text, not an image"},
        {"an empty file", ""},
    };
    for (const Case& c : cases) {
        const std::string path = folder + "/" + c.name;
        testsupport::writeFile(path, c.bytes);
        EXPECT_TRUE(decode(path).isNull()) << c.name;
        EXPECT_TRUE(thumbnail(path, 64).isNull()) << c.name;
    }
    EXPECT_TRUE(decode(fifo).isNull());  // and does not block
    EXPECT_TRUE(decode(huge).isNull());
    EXPECT_TRUE(decode(folder).isNull());
    EXPECT_TRUE(decode(folder + "/missing.png").isNull());
}

TEST(Images, ThumbnailsKeepTheAspectNeverGrowAndFollowTheStoredOrientation) {
    testsupport::ScratchEnvironment scratch;
    struct Case {
        QSize picture;
        QImageIOHandler::Transformations transformation;
        int maxPixelSize;
        QSize expected;
    };
    const Case cases[] = {
        {{400, 200}, QImageIOHandler::TransformationNone, 100, {100, 50}},
        {{200, 400}, QImageIOHandler::TransformationNone, 100, {50, 100}},
        {{50, 20}, QImageIOHandler::TransformationNone, 100, {50, 20}},
        {{1000, 3}, QImageIOHandler::TransformationNone, 100, {100, 1}},
        {{400, 200}, QImageIOHandler::TransformationRotate90, 100, {50, 100}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = scratch.root() + "/t" + std::to_string(n++) + ".jpg";
        testsupport::writeFile(path, encoded(filled(c.picture, Qt::gray), "jpeg", c.transformation).toStdString());
        EXPECT_EQ(thumbnail(path, c.maxPixelSize).size(), c.expected) << path;
    }
    EXPECT_TRUE(thumbnail(scratch.root() + "/t0.jpg", 0).isNull());
}

TEST(Images, RgbaBitmapIsZeroFilledPremultipliedRgbaFilledByThePicture) {
    const QImage red = rgbaBitmap(filled({1000, 600}, Qt::red), {48, 30});
    EXPECT_EQ(red.format(), QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(red.size(), QSize(48, 30));
    EXPECT_EQ(red.bytesPerLine(), 192);
    const uchar* first = red.constBits();
    const uchar* last = red.constScanLine(29) + 47 * 4;
    EXPECT_EQ((std::vector<int>{first[0], first[1], first[2], first[3]}), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ((std::vector<int>{last[0], last[1], last[2], last[3]}), (std::vector<int>{255, 0, 0, 255}));

    QImage transparent(10, 10, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    auto allZero = [](const QImage& image) {
        return std::all_of(image.constBits(), image.constBits() + image.sizeInBytes(), [](uchar b) { return b == 0; });
    };
    EXPECT_TRUE(allZero(rgbaBitmap(transparent, {48, 30})));
    EXPECT_TRUE(allZero(rgbaBitmap(QImage(), {48, 30})));
    EXPECT_TRUE(rgbaBitmap(transparent, {0, 30}).isNull());
}

TEST(Images, RgbaBitmapIsInSrgb) {
    // Mid grey in a gamma-1.8 colour space is lighter once expressed in sRGB.
    QImage grey = filled({20, 20}, QColor(128, 128, 128));
    grey.setColorSpace(QColorSpace::ProPhotoRgb);
    const QImage bitmap = rgbaBitmap(grey, {48, 30});
    EXPECT_EQ(bitmap.colorSpace(), QColorSpace(QColorSpace::SRgb));
    EXPECT_NEAR(bitmap.constBits()[0], 146, 4);
}

TEST(Images, DecodeToCoverGivesTheSmallestSizeThatCoversKeepingTheAspect) {
    struct Case {
        const char* label;
        QSize picture;
        QImageIOHandler::Transformations transformation;
        QSize cover;
        QSize expected;
        QSize pictureSize;
    };
    const Case cases[] = {
        {"height decides", {4000, 2000}, QImageIOHandler::TransformationNone, {1920, 1080}, {2160, 1080}, {4000, 2000}},
        {"width decides", {4000, 2000}, QImageIOHandler::TransformationNone, {1000, 100}, {1000, 500}, {4000, 2000}},
        {"rounded up to cover", {3000, 2000}, QImageIOHandler::TransformationNone, {1000, 333}, {1000, 667}, {3000, 2000}},
        {"never larger than the picture", {800, 600}, QImageIOHandler::TransformationNone, {5000, 100}, {800, 600}, {800, 600}},
        {"no size asked", {800, 600}, QImageIOHandler::TransformationNone, {}, {800, 600}, {800, 600}},
        {"stored sideways", {4000, 2000}, QImageIOHandler::TransformationRotate90, {1080, 1920}, {1080, 2160}, {2000, 4000}},
    };
    for (const Case& c : cases) {
        const platform::Images::Decoded decoded = platform::Images::decodeToCover(
            encoded(filled(c.picture, Qt::darkCyan), "jpeg", c.transformation).toStdString(), c.cover);
        EXPECT_EQ(decoded.image.size(), c.expected) << c.label;
        EXPECT_EQ(decoded.pictureSize, c.pictureSize) << c.label;
    }
    const platform::Images::Decoded nothing = platform::Images::decodeToCover("not a picture", {100, 100});
    EXPECT_TRUE(nothing.image.isNull());
    EXPECT_EQ(nothing.pictureSize, QSize());
}

// Qt's image allocation limit is process-wide; each case sets it and puts it back.
class ImagesAllocationLimit : public ::testing::Test {
protected:
    ~ImagesAllocationLimit() override { QImageReader::setAllocationLimit(saved); }
    const int saved = QImageReader::allocationLimit();
};

TEST_F(ImagesAllocationLimit, AScaledJpegDecodeNeverHoldsTheWholePictureNorRaisesTheLimit) {
    // 4096 x 2048 at 4 bytes a pixel is 32 MiB, four times the limit; decoded at 1/8 it is 1 MiB.
    const std::string jpeg = encoded(filled({4096, 2048}, Qt::darkCyan), "jpeg").toStdString();
    QImageReader::setAllocationLimit(8);
    const platform::Images::Decoded decoded = platform::Images::decodeToCover(jpeg, {500, 250});
    EXPECT_EQ(decoded.image.size(), QSize(500, 250));
    EXPECT_EQ(QImageReader::allocationLimit(), 8);
}

TEST_F(ImagesAllocationLimit, IsRaisedOnlyAsFarAsAWholeDecodeNeeds) {
    // 1000 x 1000 at 4 bytes a pixel: 3.8 MiB, so 4.
    const std::string png = encoded(filled({1000, 1000}, Qt::darkCyan), "png").toStdString();
    QImageReader::setAllocationLimit(1);
    EXPECT_EQ(platform::Images::decodeBytes(png).size(), QSize(1000, 1000));
    EXPECT_EQ(QImageReader::allocationLimit(), 4);
    EXPECT_EQ(platform::Images::decodeToCover(png, {10, 10}).image.size(), QSize(10, 10));
    EXPECT_EQ(QImageReader::allocationLimit(), 4);  // never lowered

    QImageReader::setAllocationLimit(0);  // no limit stays no limit
    EXPECT_FALSE(platform::Images::decodeBytes(png).isNull());
    EXPECT_EQ(QImageReader::allocationLimit(), 0);
}
