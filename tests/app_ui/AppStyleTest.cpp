// The app's style draws every standard icon as Qt's own style does, the menu bar's overflow icon
// included, which it reads only when the icon is first drawn.
#include "app/ui/AppStyle.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QStyleFactory>

#include <memory>

namespace {

QImage drawn(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32); }

TEST(AppStyleTest, StandardIconsLookAsQtsOwn) {
    ui::AppStyle style;
    const std::unique_ptr<QStyle> own(QStyleFactory::create(style.baseStyle()->name()));
    for (const QStyle::StandardPixmap icon : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_DialogOkButton,
                                              QStyle::SP_ArrowRight}) {
        const QIcon ours = style.standardIcon(icon);
        const QImage expected = drawn(own->standardIcon(icon));
        ASSERT_FALSE(expected.isNull()) << icon;
        EXPECT_EQ(drawn(ours), expected) << icon;
        EXPECT_EQ(ours.actualSize(QSize(16, 16)), own->standardIcon(icon).actualSize(QSize(16, 16))) << icon;
    }
}

}  // namespace
