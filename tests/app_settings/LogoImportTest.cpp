#include "app/settings/LogoImport.h"

#include "shared/SharedFolder.h"
#include "tests/support/ScratchEnvironment.h"

#include "platform/core/Files.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class LogoImportTest : public ::testing::Test {
protected:
    QUrl picture(QSize size, const char* format = "PNG", QColor colour = Qt::red) {
        const std::string path = scratch.root() + "/chosen-" + std::to_string(size.width()) + "x" +
                                 std::to_string(size.height()) + "." + format;
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(QString::fromStdString(path), format));
        return QUrl::fromLocalFile(QString::fromStdString(path));
    }

    QImage written() const { return QImage(QString::fromStdString(SharedFolder::customLogo()), "PNG"); }

    testsupport::ScratchEnvironment scratch;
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
        {{600, 3000}, {205, 1024}},
        {{5000, 2}, {1024, 1}},       // at least 1 pixel
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(importLogo(picture(c.chosen))) << c.chosen.width() << "x" << c.chosen.height();
        EXPECT_EQ(written().size(), c.stored) << c.chosen.width() << "x" << c.chosen.height();
    }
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
