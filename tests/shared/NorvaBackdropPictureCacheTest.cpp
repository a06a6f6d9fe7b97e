#include "shared/NorvaBackdropPictureCache.h"

#include "shared/NorvaBackdrop.h"

#include "tests/support/ScratchEnvironment.h"

#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <QImage>

using NorvaBackdrop::PictureCache;

namespace {

// The pictures here are 64 x 36; covering this keeps them whole.
constexpr QSize kCover(64, 36);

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

TEST_F(PictureCacheTest, TheSameBytesAtTheSameSizeAreDecodedOnceAndAnythingElseAnew) {
    PictureCache cache;
    save(Qt::blue, first);
    const QImage once = cache.decode(first, kCover).image;
    EXPECT_EQ(cache.decode(first, kCover).image.cacheKey(), once.cacheKey());
    EXPECT_EQ(cache.decodes(), 1u);

    // Another size: decoded anew, at that size.
    EXPECT_EQ(cache.decode(first, {32, 18}).image.size(), QSize(32, 18));
    EXPECT_EQ(cache.decodes(), 2u);

    // Rewritten in place, within the same second and with the same pixel size: decoded anew.
    save(Qt::red, first);
    const QImage changed = cache.decode(first, kCover).image;
    EXPECT_EQ(cache.decodes(), 3u);
    EXPECT_GT(changed.pixelColor(10, 10).red(), 200);
    EXPECT_LT(changed.pixelColor(10, 10).blue(), 50);
}

TEST_F(PictureCacheTest, TheBackdropDecodesAnUnchangedPictureOnceWithACacheAndEveryTimeWithout) {
    save(Qt::darkGreen, first);
    NorvaBackdrop::setGenericPictureFallback(first);
    PictureCache cache;
    const auto once = NorvaBackdrop::picture(nullptr, false, NorvaBackdrop::kDefaultMaxAge, &cache);
    const auto again = NorvaBackdrop::picture(nullptr, false, NorvaBackdrop::kDefaultMaxAge, &cache);
    ASSERT_TRUE(once && again);
    EXPECT_EQ(once->source, "generic fallback");
    EXPECT_EQ(again->image.cacheKey(), once->image.cacheKey());
    EXPECT_EQ(cache.decodes(), 1u);

    const auto uncached = NorvaBackdrop::picture(nullptr, false);
    ASSERT_TRUE(uncached);
    EXPECT_NE(uncached->image.cacheKey(), once->image.cacheKey());
    NorvaBackdrop::setGenericPictureFallback("");
}

TEST_F(PictureCacheTest, FilesThatCannotBeReadOrDecodedGiveNothingAndAreNotKept) {
    PictureCache cache;
    EXPECT_TRUE(cache.decode(scratch.root() + "/missing.jpg", kCover).image.isNull());
    testsupport::writeFile(first, "garbage");
    EXPECT_TRUE(cache.decode(first, kCover).image.isNull());
    EXPECT_TRUE(cache.decode(first, kCover).image.isNull());
    EXPECT_EQ(cache.decodes(), 2u);
    platform::Files::createFolders(second);
    EXPECT_TRUE(cache.decode(second, kCover).image.isNull());  // a folder is not read
}

TEST_F(PictureCacheTest, KeepsOnlyTheMostRecentPicturesWithinItsBounds) {
    PictureCache cache(2);
    save(Qt::blue, first);
    save(Qt::green, second);
    save(Qt::yellow, third);
    cache.decode(first, kCover);
    cache.decode(second, kCover);
    cache.decode(first, kCover);  // first is now the most recent
    cache.decode(third, kCover);  // second goes
    EXPECT_EQ(cache.decodes(), 3u);
    cache.decode(first, kCover);
    cache.decode(third, kCover);
    EXPECT_EQ(cache.decodes(), 3u);
    cache.decode(second, kCover);
    EXPECT_EQ(cache.decodes(), 4u);

    PictureCache tiny(4, 1024);  // smaller than any of these pictures: nothing is kept
    tiny.decode(first, kCover);
    tiny.decode(first, kCover);
    EXPECT_EQ(tiny.decodes(), 2u);
}
