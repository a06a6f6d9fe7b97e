// The kinds of picture beyond PNG and JPEG that the logo import takes: TIFF, WebP, HEIC and a PDF
// document's first page, each at its size in points and with its colours; damaged ones refused.
#include "app/settings/LogoImport.h"

#include "shared/SharedFolder.h"
#include "tests/app_settings/LogoImportFixture.h"
#include "tests/support/PictureSamples.h"

#include "platform/gui/PictureFormats.h"

#include <algorithm>
#include <cmath>

namespace samples = testsupport::samples;

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

bool reads(const std::string& kind) {
    const std::vector<std::string> readable = platform::Images::readableExtensions();
    return std::find(readable.begin(), readable.end(), kind) != readable.end();
}

QImage atDpi(QImage image, double dpi) {
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    return image;
}

// A page with a red rectangle over its left half and nothing on its right half.
std::string redLeftHalf(QSizeF points) {
    return samples::pdf(points, [points](QPainter& painter) {
        painter.fillRect(QRectF(0, 0, points.width() / 2, points.height()), kRed);
    });
}

::testing::AssertionResult near(QColor seen, QColor expected, int tolerance = 24) {
    const bool close = std::abs(seen.red() - expected.red()) <= tolerance &&
                       std::abs(seen.green() - expected.green()) <= tolerance &&
                       std::abs(seen.blue() - expected.blue()) <= tolerance && seen.alpha() == expected.alpha();
    if (close) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "saw " << seen.name(QColor::HexArgb).toStdString() << ", expected "
                                         << expected.name(QColor::HexArgb).toStdString();
}

using LogoImportFormatsTest = LogoImportFixture;

}  // namespace

TEST_F(LogoImportFormatsTest, EachKindImportsAtItsSizeWithItsColours) {
    struct Case {
        const char* name;
        std::string bytes;
        QSize stored;
        QColor left, right;
    };
    const Case cases[] = {
        // 100 pixels at 144 dpi are 50 points: drawn four times larger.
        {"logo.tiff", samples::written(atDpi(samples::halves(kRed, kBlue, 100), 144), "TIFF"), {200, 200}, kRed, kBlue},
        {"logo.webp", samples::written(samples::halves(kRed, kBlue, 300), "WEBP", 100), {300, 300}, kRed, kBlue},
        {"logo.heic", samples::halvesAs("heic", kRed, kBlue), {256, 256}, kRed, kBlue},
        // A page of 100 x 50 points, drawn at 400 x 200 pixels on transparent pixels.
        {"logo.pdf", redLeftHalf({100, 50}), {400, 200}, kRed, Qt::transparent},
    };
    for (const Case& c : cases) {
        const std::string kind = c.name + std::string(c.name).rfind('.') + 1;
        if (!reads(kind)) {
            ADD_FAILURE() << kind << " is not read by this build";
            continue;
        }
        ASSERT_FALSE(c.bytes.empty()) << c.name;
        const platform::Status imported = importLogo(file(c.name, c.bytes));
        ASSERT_TRUE(imported) << c.name << ": " << imported.error();
        const QImage logo = written();
        ASSERT_EQ(logo.size(), c.stored) << c.name;
        EXPECT_TRUE(near(logo.pixelColor(logo.width() / 4, logo.height() / 2), c.left)) << c.name;
        EXPECT_TRUE(near(logo.pixelColor(logo.width() * 3 / 4, logo.height() / 2), c.right)) << c.name;
    }
    // The page is drawn at the logo's size, not enlarged from a small picture: a sharp edge.
    EXPECT_TRUE(near(written().pixelColor(198, 100), kRed, 0));
    EXPECT_EQ(written().pixelColor(201, 100).alpha(), 0);
}

TEST_F(LogoImportFormatsTest, DamagedOrLockedPicturesAreRefusedAndTheLogoStays) {
    ASSERT_TRUE(importLogo(file("before.png", samples::written(samples::halves(kRed, kBlue), "PNG"))));
    const std::string before = testsupport::readFile(SharedFolder::customLogo());
    const auto firstHalf = [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); };
    const QImage photo = samples::halves(kRed, kBlue, 300);
    // The page's drawing, compressed, with a few of its bytes overwritten: the document still opens.
    std::string scrambled = redLeftHalf({100, 50});
    scrambled.replace(scrambled.find("stream\n") + 10, 6, "ZZZZZZ");

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut.tiff", firstHalf(samples::written(photo, "TIFF"))},
        {"cut.webp", firstHalf(samples::written(photo, "WEBP", 100))},
        {"cut.heic", firstHalf(samples::halvesAs("heic", kRed, kBlue))},
        {"cut.pdf", firstHalf(redLeftHalf({100, 50}))},
        {"scrambled.pdf", scrambled},
        {"not-a.pdf", "%PDF-1.7\nnothing follows"},
        {"no-page.pdf", "%PDF-1.4\n1 0 obj <</Type /Catalog /Pages 2 0 R>> endobj\n"
                        "2 0 obj <</Type /Pages /Kids [] /Count 0>> endobj\ntrailer <</Root 1 0 R>>\n%%EOF\n"},
        // Opens without a password, yet encrypted: refused all the same.
        {"encrypted.pdf", testsupport::readFile(testsupport::sourceDir() + "/tests/fixtures/pictures/encrypted.pdf")},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.bytes.empty()) << c.name;
        const platform::Status imported = importLogo(file(c.name, c.bytes));
        EXPECT_FALSE(imported) << c.name;
        EXPECT_TRUE(testsupport::readFile(SharedFolder::customLogo()) == before) << c.name;
    }
}

TEST_F(LogoImportFormatsTest, APdfGivesItsFirstPageOnlyAtABoundedSize) {
    // Forty pages of 160 by 80 inches; only the first is red.
    int page = 0;
    const std::string document = samples::pdf(
        {11520, 5760}, [&page](QPainter& painter) { painter.fillRect(QRectF(0, 0, 11520, 5760), page++ ? kBlue : kRed); },
        40);
    const platform::Status imported = importLogo(file("poster.pdf", document));
    ASSERT_TRUE(imported) << imported.error();
    ASSERT_EQ(written().size(), QSize(1024, 512));
    EXPECT_TRUE(near(written().pixelColor(512, 256), kRed, 0));
}
