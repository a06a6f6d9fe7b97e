#include "app/settings/LogoImport.h"

#include "shared/SharedFolder.h"
#include "tests/app_settings/LogoImportFixture.h"

#include "platform/core/Files.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include <cmath>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class LogoImportTest : public LogoImportFixture {
protected:
    // A picture saved by Qt, which always declares a resolution: 72 dots per inch unless told.
    QUrl picture(QSize size, const char* format = "PNG", QColor colour = Qt::red, double dpi = 72) {
        const std::string path = scratch.root() + "/chosen-" + std::to_string(size.width()) + "x" +
                                 std::to_string(size.height()) + "-" + std::to_string(int(dpi)) + "." + format;
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        EXPECT_TRUE(image.save(QString::fromStdString(path), format));
        return QUrl::fromLocalFile(QString::fromStdString(path));
    }
};

}  // namespace

TEST_F(LogoImportTest, ScalesThePictureForTheLogoFile) {
    struct Case {
        QSize chosen;
        QSize stored;
    };
    const Case cases[] = {
        {{100, 50}, {400, 200}},     // both sides under 256: four times
        {{255, 10}, {1020, 40}},
        {{256, 10}, {256, 10}},      // one side at 256: as it is
        {{1024, 600}, {1024, 600}},
        {{2048, 1000}, {1024, 500}},  // longer side capped at 1024
        {{255, 300}, {255, 300}},    // only one side under 256
        {{4000, 1000}, {1024, 256}},
        {{600, 3000}, {204, 1024}},   // cut toward zero
        {{5000, 2}, {1024, 1}},       // at least 1 pixel
    };
    for (const char* format : {"PNG", "JPG"}) {
        for (const Case& c : cases) {
            const std::string name = std::string(format) + " " + std::to_string(c.chosen.width()) + "x" +
                                     std::to_string(c.chosen.height());
            ASSERT_TRUE(importLogo(picture(c.chosen, format))) << name;
            EXPECT_EQ(written().size(), c.stored) << name;
        }
    }
}

TEST_F(LogoImportTest, TheDeclaredResolutionGivesThePictureItsSizeInPoints) {
    struct Case {
        QUrl chosen;
        QSize stored;
        const char* name;
    };
    const Case cases[] = {
        {picture({2048, 1024}, "PNG", Qt::red, 144), {1024, 512}, "PNG at 144 dpi"},
        {picture({2048, 1024}, "JPG", Qt::red, 144), {1024, 512}, "JPEG at 144 dpi"},
        {picture({600, 400}, "PNG", Qt::red, 300), {576, 384}, "PNG at 300 dpi: 144 x 96 points, four times"},
        {picture({300, 300}, "PNG", Qt::red, 36), {600, 600}, "PNG at 36 dpi"},
        {picture({10, 10}, "PNG", Qt::red, 100000), {1, 1}, "next to no points: 1 x 1"},
        {picture({100, 50}, "BMP"), {400, 200}, "BMP: no resolution read, 72"},
        {picture({100, 50}, "PPM"), {400, 200}, "PPM: none declared, 72"},
        {file("logo.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="60">)"
              R"(<rect width="60" height="60" fill="#00ff00"/><rect x="60" width="60" height="60" fill="#0000ff"/>)"
              R"(</svg>)"),
         {480, 240}, "SVG at its own size"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(importLogo(c.chosen)) << c.name;
        EXPECT_EQ(written().size(), c.stored) << c.name;
    }
    // The SVG is drawn at the logo file's size, sharp: no blend where its two halves meet.
    EXPECT_EQ(written().pixelColor(239, 120), QColor(0, 255, 0));
    EXPECT_EQ(written().pixelColor(240, 120), QColor(0, 0, 255));
}

TEST_F(LogoImportTest, ALargePhotoIsDecodedScaledDownNeverAtFullSize) {
    const QUrl photo = picture({6000, 4000}, "JPG", Qt::blue);  // 96 MB as 32-bit pixels
    const int limitBefore = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(16);

    const platform::Status imported = importLogo(photo);
    const int limitAfter = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(limitBefore);

    ASSERT_TRUE(imported) << imported.error();
    EXPECT_EQ(written().size(), QSize(1024, 682));
    EXPECT_EQ(limitAfter, 16) << "the decode needed no more than 16 MB";
}

TEST_F(LogoImportTest, WritesAReadablePngWithMode0644IntoANewSharedFolder) {
    ASSERT_FALSE(platform::Files::exists(SharedFolder::path()));
    ASSERT_TRUE(importLogo(picture({300, 300}, "JPG", Qt::blue)));

    QImageReader reader(QString::fromStdString(SharedFolder::customLogo()));
    EXPECT_EQ(reader.format(), "png");
    const QImage stored = reader.read();
    EXPECT_NEAR(stored.pixelColor(150, 150).blue(), 254, 2);
    struct stat info {};
    ASSERT_EQ(::stat(SharedFolder::customLogo().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST_F(LogoImportTest, UnreadablePicturesWriteNothing) {
    const std::string garbage = scratch.root() + "/garbage.png";
    testsupport::writeFile(garbage, "not a picture");
    const QUrl cases[] = {
        QUrl::fromLocalFile(QString::fromStdString(garbage)),
        QUrl::fromLocalFile(QString::fromStdString(scratch.root() + "/missing.png")),
        QUrl::fromLocalFile(QString::fromStdString(scratch.root())),  // a folder
        picture({16400, 2}),                                          // too many pixels to decode
        QUrl("https://example.com/logo.png"),
    };
    for (const QUrl& url : cases) {
        const platform::Status imported = importLogo(url);
        EXPECT_FALSE(imported) << url.toString().toStdString();
        EXPECT_FALSE(imported.error().empty()) << url.toString().toStdString();
        EXPECT_FALSE(platform::Files::exists(SharedFolder::customLogo())) << url.toString().toStdString();
    }
}

TEST_F(LogoImportTest, FailsWhenTheFileCannotBeWritten) {
    platform::Files::createFolders(SharedFolder::customLogo());  // a folder in the file's place
    const platform::Status imported = importLogo(picture({10, 10}));
    EXPECT_FALSE(imported);
    EXPECT_NE(imported.error().find(SharedFolder::customLogo()), std::string::npos) << imported.error();
}

TEST_F(LogoImportTest, ALinkAsTheSharedFolderIsNeverWrittenThrough) {
    const std::string victim = scratch.root() + "/victim";
    testsupport::writeFile(victim + "/custom-logo.png", "someone else's");
    platform::Files::createFolders(platform::Paths::parent(SharedFolder::path()));
    ASSERT_EQ(::symlink(victim.c_str(), SharedFolder::path().c_str()), 0);

    const platform::Status imported = importLogo(picture({10, 10}));

    EXPECT_FALSE(imported);
    EXPECT_EQ(imported.error(), SharedFolder::path() + " is a symbolic link, which is not followed");
    EXPECT_EQ(testsupport::readFile(victim + "/custom-logo.png"), "someone else's");
    EXPECT_EQ(platform::Files::listFolder(victim), std::vector<std::string>{"custom-logo.png"});
}
