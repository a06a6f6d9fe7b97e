#include "platform/gui/Images.h"
#include "platform/gui/PdfPicture.h"
#include "platform/gui/PictureFormats.h"

#include "tests/support/PictureSamples.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

bool near(QColor seen, QColor expected, int tolerance) {
    return std::abs(seen.red() - expected.red()) <= tolerance && std::abs(seen.green() - expected.green()) <= tolerance &&
           std::abs(seen.blue() - expected.blue()) <= tolerance && seen.alpha() == expected.alpha();
}

}  // namespace

TEST(PictureFormatsTest, TheInstalledLibrariesAddTheirKindsAndNothingRefusedIsOffered) {
    const std::vector<std::string> offered = platform::Images::readableExtensions();
    for (const char* kind : {"png", "jpg", "jpeg", "svg", "tiff", "tif", "webp", "gif"})
        EXPECT_TRUE(contains(offered, kind)) << kind;
#if NORVA_HAS_LIBHEIF
    EXPECT_TRUE(contains(offered, "heic"));
#endif
    EXPECT_EQ(contains(offered, "pdf"), platform::Images::PdfPicture::available());
    for (const char* refused : {"svgz", "icns", "mng", "tga"}) EXPECT_FALSE(contains(offered, refused)) << refused;
    EXPECT_TRUE(std::is_sorted(offered.begin(), offered.end()));
    EXPECT_EQ(std::adjacent_find(offered.begin(), offered.end()), offered.end());
}

TEST(PictureFormatsTest, EveryOfferedKindDecodesWithItsColours) {
    for (const std::string& kind : platform::Images::readableExtensions()) {
        // One-bit and grey formats show black and white; every other one red and blue.
        const bool colourless = kind == "pbm" || kind == "pgm" || kind == "xbm" || kind == "wbmp";
        const QColor left = colourless ? QColor(Qt::black) : QColor(255, 0, 0);
        const QColor right = colourless ? QColor(Qt::white) : QColor(0, 0, 255);
        const std::string bytes = testsupport::samples::halvesAs(kind, left, right);
        ASSERT_FALSE(bytes.empty()) << kind << ": no sample made, so nothing shows that it reads";

        const QImage decoded = platform::Images::decodeBytes(bytes);
        ASSERT_FALSE(decoded.isNull()) << kind;
        EXPECT_EQ(decoded.size(), QSize(64, 64)) << kind;
        const int tolerance = kind == "jpg" || kind == "jpeg" || kind == "heic" || kind == "heif" || kind == "avif" ? 24 : 1;
        EXPECT_TRUE(near(decoded.pixelColor(12, 32), left, tolerance))
            << kind << " left: " << decoded.pixelColor(12, 32).name(QColor::HexArgb).toStdString();
        EXPECT_TRUE(near(decoded.pixelColor(52, 32), right, tolerance))
            << kind << " right: " << decoded.pixelColor(52, 32).name(QColor::HexArgb).toStdString();
    }
}

TEST(PictureFormatsTest, HeifAndPdfDecodeAtTheSizeAsked) {
    const QColor red(255, 0, 0), blue(0, 0, 255);
    for (const char* kind : {"heic", "pdf"}) {
        if (!contains(platform::Images::readableExtensions(), kind)) continue;
        const std::string bytes = testsupport::samples::halvesAs(kind, red, blue);
        EXPECT_EQ(platform::Images::header(bytes).storedSize, QSize(64, 64)) << kind;
        const QImage larger = platform::Images::decodeAtSize(bytes, {256, 128});
        ASSERT_EQ(larger.size(), QSize(256, 128)) << kind;
        EXPECT_TRUE(near(larger.pixelColor(40, 64), red, 24)) << kind;
        EXPECT_TRUE(near(larger.pixelColor(216, 64), blue, 24)) << kind;
        const platform::Images::Decoded smaller = platform::Images::decodeToCover(bytes, {16, 16});
        EXPECT_EQ(smaller.image.size(), QSize(16, 16)) << kind;
        EXPECT_EQ(smaller.pictureSize, QSize(64, 64)) << kind;
    }
}

TEST(PictureFormatsTest, SignaturesNameOnlyTheFormatsTheyMarkBeyondDoubt) {
    const struct {
        const char* kind;
        const char* named;
    } cases[] = {{"jpg", "jpeg"}, {"png", "png"}, {"gif", "gif"}, {"webp", "webp"}, {"bmp", "bmp"},
                 {"tiff", "tiff"}, {"svg", ""},   {"ico", ""},    {"pgm", ""}};
    for (const auto& c : cases) {
        const std::string bytes = testsupport::samples::halvesAs(c.kind, Qt::red, Qt::blue);
        ASSERT_FALSE(bytes.empty()) << c.kind;
        EXPECT_EQ(platform::Images::formatBySignature(bytes), c.named) << c.kind;
    }
    EXPECT_EQ(platform::Images::formatBySignature(""), "");
    EXPECT_EQ(platform::Images::formatBySignature(std::string("RIFF\x10\0\0\0WAVE", 12)), "") << "a RIFF file, no WebP";
    EXPECT_EQ(platform::Images::formatBySignature("RIFF"), "") << "too short to say";
}

TEST(PictureFormatsTest, APictureNamedByItsSignatureIsReadByThatFormatAlone) {
    const std::string bytes = testsupport::samples::halvesAs("jpg", Qt::red, Qt::blue);
    QImageReader named;
    platform::Images::pinFormatBySignature(named, bytes);
    EXPECT_EQ(named.format(), "jpeg");
    EXPECT_FALSE(named.autoDetectImageFormat()) << "no other reader is asked, so no other plugin loads";
    QImageReader unnamed;
    platform::Images::pinFormatBySignature(unnamed, "<svg xmlns='http://www.w3.org/2000/svg'/>");
    EXPECT_TRUE(unnamed.autoDetectImageFormat());
    EXPECT_TRUE(unnamed.format().isEmpty());
}
