// Preview pictures: discovery reads only a picture's header, the pixels are decoded on first use and
// shared by every picture of the same file content (one decode, seen as one QImage cache key), a
// changed file is decoded anew, and a file that is not a sane picture gives none.
#include "app/foundation/EffectDiscovery.h"
#include "app/foundation/PreviewPicture.h"

#include "platform/core/Paths.h"
#include "tests/support/ScratchEnvironment.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Writes an 8 x 8 picture of one colour and gives it the modification time `second` (seconds since
// the epoch), so that a rewrite is never mistaken for the same content by a coarse file clock.
void putPicture(const std::string& path, Qt::GlobalColor colour, time_t second) {
    fs::create_directories(fs::path(path).parent_path());
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG")) << path;
    const timespec times[2] = {{second, 0}, {second, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

QColor colourOf(const PreviewPicture& picture) {
    const auto image = picture.image();
    return image ? image->pixelColor(4, 4) : QColor();
}

class PreviewPictures : public ::testing::Test {
protected:
    void SetUp() override {
        bundle = platform::Paths::join(env.home(), "Library/Application Support/NorvaSavers/Effects/Preview.effect");
        fs::create_directories(bundle);
        fs::copy(fs::path(testsupport::sourceDir()) / "tests/fixtures/effect_infos/Preview.effect", bundle,
                 fs::copy_options::recursive);
        picture = bundle + "/Contents/Resources/preview.png";
    }

    PreviewPicture discovered() {
        const auto infos = installedEffectInfos();
        EXPECT_EQ(infos.size(), 1u);
        return infos.empty() ? PreviewPicture() : infos[0].preview;
    }

    testsupport::ScratchEnvironment env;
    std::string bundle, picture;
};

TEST_F(PreviewPictures, DiscoveryLeavesThePixelsToTheFirstUse) {
    putPicture(picture, Qt::red, 1000);
    const PreviewPicture found = discovered();
    ASSERT_TRUE(found.has_value());

    // Replaced after discovery: what the first use decodes is the file as it is then.
    putPicture(picture, Qt::blue, 2000);
    EXPECT_EQ(colourOf(found), QColor(Qt::blue));
}

TEST_F(PreviewPictures, OneDecodePerFileContentAcrossDiscoveries) {
    putPicture(picture, Qt::red, 1000);
    const PreviewPicture first = discovered();
    const PreviewPicture second = discovered();
    EXPECT_EQ(first, second);
    const auto firstImage = first.image();
    const auto secondImage = second.image();
    ASSERT_TRUE(firstImage && secondImage);
    EXPECT_EQ(firstImage->cacheKey(), secondImage->cacheKey()) << "the second discovery decoded again";

    putPicture(picture, Qt::blue, 2000);
    const PreviewPicture changed = discovered();
    EXPECT_NE(changed, first);
    ASSERT_TRUE(changed.image());
    EXPECT_NE(changed.image()->cacheKey(), firstImage->cacheKey());
    EXPECT_EQ(colourOf(changed), QColor(Qt::blue));
    // A picture found before the change keeps what it decoded.
    EXPECT_EQ(colourOf(first), QColor(Qt::red));
}

TEST_F(PreviewPictures, ThreadsAskingAtOnceShareOneDecode) {
    putPicture(picture, Qt::green, 1000);
    const PreviewPicture found = PreviewPicture::fromFile(picture);
    std::vector<qint64> keys(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        threads.emplace_back([&keys, i, copy = found] {
            const auto image = copy.image();
            keys[i] = image ? image->cacheKey() : 0;
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (qint64 key : keys) EXPECT_EQ(key, keys.front());
    EXPECT_NE(keys.front(), 0);
}

TEST_F(PreviewPictures, FilesThatAreNoSanePictureGiveNone) {
    const std::string folder = env.root() + "/pictures";
    fs::create_directories(folder + "/a folder");
    testsupport::writeFile(folder + "/garbage", "not a picture");
    testsupport::writeFile(folder + "/empty", "");
    ASSERT_EQ(::mkfifo((folder + "/fifo").c_str(), 0644), 0);
    QImage wide(20000, 2, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(QString::fromStdString(folder + "/too wide"), "PNG"));
    // A JPEG whose frame header claims a width past any sane picture.
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::red);
    ASSERT_TRUE(small.save(QString::fromStdString(folder + "/too wide.jpg"), "JPEG"));
    std::string jpeg = testsupport::readFile(folder + "/too wide.jpg");
    const std::size_t frame = jpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    jpeg[frame + 7] = '\xFF';  // the width's two bytes
    jpeg[frame + 8] = '\xFF';
    testsupport::writeFile(folder + "/too wide.jpg", jpeg);

    for (const char* name : {"missing", "a folder", "garbage", "empty", "fifo", "too wide", "too wide.jpg"}) {
        SCOPED_TRACE(name);
        const PreviewPicture found = PreviewPicture::fromFile(folder + "/" + name);
        EXPECT_FALSE(found.has_value());
        EXPECT_FALSE(found.image().has_value());
    }
}

TEST_F(PreviewPictures, ASaneHeaderWithBrokenPixelsReadsAsNoneWhenUsed) {
    putPicture(picture, Qt::red, 1000);
    const PreviewPicture found = discovered();
    ASSERT_TRUE(found.has_value());
    std::string bytes = testsupport::readFile(picture);
    // Everything up to the pixel data stays; the pixel data's check and the end are cut off.
    testsupport::writeFile(picture, bytes.substr(0, bytes.size() - 16));
    EXPECT_FALSE(found.image().has_value());

    // Scanned again as it now is, the header still passes and the pixels still fail.
    const PreviewPicture again = discovered();
    EXPECT_TRUE(again.has_value());
    EXPECT_FALSE(again.image().has_value());
}

TEST(PreviewPicture, MadeInMemory) {
    EXPECT_FALSE(PreviewPicture::fromImage(QImage()).has_value());
    EXPECT_EQ(PreviewPicture::fromImage(QImage()), PreviewPicture());

    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue = red.copy();
    blue.fill(Qt::blue);
    const PreviewPicture picture = PreviewPicture::fromImage(red);
    ASSERT_TRUE(picture.image());
    EXPECT_EQ(*picture.image(), red);
    EXPECT_EQ(picture, PreviewPicture::fromImage(red.copy()));
    EXPECT_NE(picture, PreviewPicture::fromImage(blue));
    EXPECT_NE(picture, PreviewPicture());
}

}  // namespace
