#include "shared/NorvaBackdropPictureCache.h"

#include "shared/NorvaBackdrop.h"

#include "tests/support/ScratchEnvironment.h"

#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <QImage>

using NorvaBackdrop::PictureCache;

namespace {

void save(QColor colour, const std::string& path, QSize size = {64, 36}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(path), "JPG", 95)) << path;
}

class PictureCacheTest : public ::testing::Test {
protected:
    testsupport::ScratchEnvironment scratch;
    std::string first = scratch.root() + "/first.jpg";
    std::string second = scratch.root() + "/second.jpg";
    std::string third = scratch.root() + "/third.jpg";
};

}  // namespace

TEST_F(PictureCacheTest, TheSameBytesAreDecodedOnceAndChangedBytesAnew) {
    PictureCache cache;
    save(Qt::blue, first);
    const QImage once = cache.decode(first);
    EXPECT_EQ(cache.decode(first).cacheKey(), once.cacheKey());
    EXPECT_EQ(cache.decodes(), 1u);

    // Rewritten in place, within the same second and with the same pixel size: decoded anew.
    save(Qt::red, first);
    const QImage changed = cache.decode(first);
    EXPECT_EQ(cache.decodes(), 2u);
    EXPECT_GT(changed.pixelColor(10, 10).red(), 200);
    EXPECT_LT(changed.pixelColor(10, 10).blue(), 50);
}

TEST_F(PictureCacheTest, TheBackdropDecodesAnUnchangedPictureOnce) {
    save(Qt::darkGreen, first);
    NorvaBackdrop::setGenericPictureFallback(first);
    const std::size_t before = PictureCache::shared().decodes();
    EXPECT_EQ(NorvaBackdrop::picture(nullptr, false)->source, "generic fallback");
    EXPECT_EQ(NorvaBackdrop::picture(nullptr, false)->source, "generic fallback");
    EXPECT_EQ(PictureCache::shared().decodes(), before + 1);
    NorvaBackdrop::setGenericPictureFallback("");
}

TEST_F(PictureCacheTest, FilesThatCannotBeReadOrDecodedGiveNothingAndAreNotKept) {
    PictureCache cache;
    EXPECT_TRUE(cache.decode(scratch.root() + "/missing.jpg").isNull());
    testsupport::writeFile(first, "garbage");
    EXPECT_TRUE(cache.decode(first).isNull());
    EXPECT_TRUE(cache.decode(first).isNull());
    EXPECT_EQ(cache.decodes(), 2u);
    platform::Files::createFolders(second);
    EXPECT_TRUE(cache.decode(second).isNull());  // a folder is not read
}

TEST_F(PictureCacheTest, KeepsOnlyTheMostRecentPicturesWithinItsBounds) {
    PictureCache cache(2);
    save(Qt::blue, first);
    save(Qt::green, second);
    save(Qt::yellow, third);
    cache.decode(first);
    cache.decode(second);
    cache.decode(first);  // first is now the most recent
    cache.decode(third);  // second goes
    EXPECT_EQ(cache.decodes(), 3u);
    cache.decode(first);
    cache.decode(third);
    EXPECT_EQ(cache.decodes(), 3u);
    cache.decode(second);
    EXPECT_EQ(cache.decodes(), 4u);

    PictureCache tiny(4, 1024);  // smaller than any of these pictures: nothing is kept
    tiny.decode(first);
    tiny.decode(first);
    EXPECT_EQ(tiny.decodes(), 2u);
}
