#include "platform/saver/ScreenSaverView.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using platform::ScreenSaverView;

TEST(ScreenSaverView, StartsWithTheFrameworkDefaults) {
    ScreenSaverView view(QRectF(0, 0, 320, 200), true);
    EXPECT_TRUE(view.isPreview());
    EXPECT_EQ(view.frame(), QRectF(0, 0, 320, 200));
    EXPECT_DOUBLE_EQ(view.animationTimeInterval(), 1.0 / 30.0);
    EXPECT_FALSE(view.hasConfigureSheet());
    EXPECT_EQ(view.configureSheet(), nullptr);
    EXPECT_FALSE(view.isAnimating());

    view.startAnimation();
    EXPECT_TRUE(view.isAnimating());
    view.animateOneFrame();
    view.stopAnimation();
    EXPECT_FALSE(view.isAnimating());

    view.setAnimationTimeInterval(0.5);
    EXPECT_DOUBLE_EQ(view.animationTimeInterval(), 0.5);
    EXPECT_FALSE(ScreenSaverView(QRectF(), false).isPreview());
}

TEST(ScreenSaverView, DrawsBlack) {
    ScreenSaverView view(QRectF(0, 0, 20, 10), false);
    const QImage image = view.grab().toImage();
    ASSERT_EQ(image.size(), QSize(20, 10));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(19, 9), QColor(Qt::black));
}

}  // namespace
