#include "platform/gui/Layer.h"
#include "platform/gui/LayerHost.h"
#include "platform/gui/LayerPainter.h"
#include "platform/gui/LayerView.h"

#include "tests/platform_gui/QtPrinters.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QThreadPool>

#include <filesystem>
#include <iterator>

using platform::ContentsGravity;
using platform::Layer;
using platform::LayerView;

namespace {

QImage solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// The view drawn over white.
QImage render(QWidget& view) {
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

long threadsOfThisProcess() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return std::distance(begin(tasks), end(tasks));
}

Layer* addLayer(Layer& parent, QRectF frame) {
    auto layer = std::make_unique<Layer>();
    layer->setFrame(frame);
    return parent.addSublayer(std::move(layer));
}

}  // namespace

TEST(LayerPainter, PlacesContentsByGravity) {
    struct Case {
        ContentsGravity gravity;
        QSize picture;
        double scale;
        QRectF expected;
    };
    const QRectF bounds(0, 0, 100, 100);
    const Case cases[] = {
        {ContentsGravity::Resize, {20, 10}, 1, {0, 0, 100, 100}},
        {ContentsGravity::ResizeAspect, {20, 10}, 1, {0, 25, 100, 50}},
        {ContentsGravity::ResizeAspect, {10, 20}, 1, {25, 0, 50, 100}},
        {ContentsGravity::ResizeAspectFill, {20, 10}, 1, {-50, 0, 200, 100}},
        {ContentsGravity::ResizeAspectFill, {10, 20}, 1, {0, -50, 100, 200}},
        {ContentsGravity::Center, {20, 10}, 1, {40, 45, 20, 10}},
        {ContentsGravity::Center, {20, 10}, 2, {45, 47.5, 10, 5}},  // pixels / contentsScale
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::contentsRect(c.picture, c.scale, bounds, c.gravity), c.expected)
            << int(c.gravity) << " " << c.picture.width() << "x" << c.picture.height() << " @" << c.scale;
    EXPECT_TRUE(platform::contentsRect({0, 0}, 1, bounds, ContentsGravity::Resize).isEmpty());
}

// Qt's raster engine hands a fill of many rows to its thread pool, whose wake-ups cost an
// animation frame more than the fill. A tall translucent layer is painted on this thread alone,
// at either device pixel ratio, and no row of it twice or not at all.
TEST(LayerPainter, PaintsATallTranslucentLayerOnThisThreadAndEachRowOnce) {
    constexpr int kWidth = 30, kHeight = 500;
    Layer root;
    root.setFrame({0, 0, kWidth, kHeight});
    root.setBackgroundColor(QColor(255, 0, 0, 128));
    for (const int ratio : {1, 2}) {
        QImage image(kWidth * ratio, kHeight * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QThreadPool::globalInstance()->waitForDone();  // the pool's idle threads leave
        const long threadsBefore = threadsOfThisProcess();
        {
            QPainter painter(&image);
            platform::paintLayerTree(painter, root, kHeight, QRegion(0, 0, kWidth, kHeight));
        }
        EXPECT_EQ(threadsOfThisProcess(), threadsBefore) << "at " << ratio << "x";
        const QColor first = image.pixelColor(0, 0);
        EXPECT_EQ(first.red(), 255);
        EXPECT_NEAR(first.green(), 127, 1);
        for (int row = 0; row < image.height(); ++row)
            ASSERT_EQ(image.pixelColor(image.width() - 1, row), first) << "row " << row << " at " << ratio << "x";
    }
}

TEST(LayerView, PaintsBackgroundColourWithOpacityOverWhatIsBelow) {
    struct Case {
        QColor background;
        double opacity;
        int expectedGreen;  // red over white: green and blue show how much white is left
    };
    const Case cases[] = {
        {QColor(255, 0, 0), 1.0, 0},
        {QColor(255, 0, 0), 0.5, 128},
        {QColor(255, 0, 0, 128), 1.0, 127},
        {QColor(255, 0, 0, 128), 0.5, 191},
        {QColor(255, 0, 0), 0.0, 255},
        {QColor(), 1.0, 255},  // no background colour
    };
    for (const Case& c : cases) {
        LayerView view;
        view.resize(40, 30);
        Layer* layer = addLayer(view.layer(), {0, 0, 40, 30});
        layer->setBackgroundColor(c.background);
        layer->setOpacity(c.opacity);
        const QColor pixel = render(view).pixelColor(20, 15);
        EXPECT_EQ(pixel.red(), 255);
        EXPECT_NEAR(pixel.green(), c.expectedGreen, 2) << c.background.name(QColor::HexArgb).toStdString() << " " << c.opacity;
        EXPECT_NEAR(pixel.blue(), c.expectedGreen, 2);
    }
}

TEST(LayerView, FramesHaveTheirOriginAtTheBottomLeftAndSublayersStackUpwards) {
    LayerView view;
    view.resize(100, 60);
    Layer* lower = addLayer(view.layer(), {10, 5, 20, 10});  // x 10..30, 5..15 points from the bottom
    lower->setBackgroundColor(Qt::red);
    Layer* upper = addLayer(view.layer(), {20, 5, 20, 10});
    upper->setBackgroundColor(Qt::blue);
    Layer* nested = addLayer(*upper, {0, 0, 5, 5});  // the bottom left corner of `upper`
    nested->setBackgroundColor(Qt::green);

    const QImage image = render(view);
    EXPECT_EQ(image.pixelColor(12, 50), QColor(Qt::red));     // 10 from the bottom
    EXPECT_EQ(image.pixelColor(12, 10), QColor(Qt::white));   // the same distance from the top
    EXPECT_EQ(image.pixelColor(25, 47), QColor(Qt::blue));    // the later sublayer is on top
    EXPECT_EQ(image.pixelColor(22, 53), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(22, 47), QColor(Qt::blue));
}

TEST(LayerView, DrawsContentsByGravityAndClipsOnlyWhenAsked) {
    // Left half red, right half blue: aspect-fill into a square keeps the middle of the picture.
    QImage picture(40, 10, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    QPainter(&picture).fillRect(20, 0, 20, 10, Qt::blue);

    for (bool masks : {false, true}) {
        LayerView view;
        view.resize(100, 100);
        Layer* layer = addLayer(view.layer(), {25, 25, 50, 50});
        layer->setContents(picture);
        layer->setContentsGravity(ContentsGravity::ResizeAspectFill);
        layer->setMasksToBounds(masks);
        const QImage image = render(view);
        EXPECT_EQ(image.pixelColor(35, 50), QColor(Qt::red)) << masks;
        EXPECT_EQ(image.pixelColor(65, 50), QColor(Qt::blue)) << masks;
        EXPECT_EQ(image.pixelColor(10, 50), masks ? QColor(Qt::white) : QColor(Qt::red)) << masks;
        EXPECT_EQ(image.pixelColor(50, 10), QColor(Qt::white)) << masks;  // overflow is sideways only
    }

    LayerView fitted;
    fitted.resize(100, 100);
    fitted.layer().setContents(solid({20, 10}, Qt::red));
    fitted.layer().setContentsGravity(ContentsGravity::ResizeAspect);
    const QImage image = render(fitted);
    EXPECT_EQ(image.pixelColor(50, 30), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(50, 20), QColor(Qt::white));  // bars above and below
    EXPECT_EQ(image.pixelColor(50, 80), QColor(Qt::white));
}

TEST(LayerView, HiddenLayersAndNestedOpacity) {
    LayerView view;
    view.resize(20, 20);
    Layer* outer = addLayer(view.layer(), {0, 0, 20, 20});
    outer->setOpacity(0.5);
    Layer* inner = addLayer(*outer, {0, 0, 20, 20});
    inner->setOpacity(0.5);
    inner->setBackgroundColor(Qt::black);
    EXPECT_NEAR(render(view).pixelColor(10, 10).red(), 191, 2);  // a quarter of black

    outer->setHidden(true);
    EXPECT_EQ(render(view).pixelColor(10, 10), QColor(Qt::white));
}

TEST(LayerView, ShadowFallsBelowByItsOffset) {
    LayerView view;
    view.resize(60, 60);
    Layer* logo = addLayer(view.layer(), {20, 20, 20, 20});  // Qt rows 20..40
    logo->setContents(solid({20, 20}, Qt::white));
    logo->setShadowColor(Qt::black);
    logo->setShadowOpacity(0.45);
    logo->setShadowRadius(3);
    logo->setShadowOffset({0, -1});
    const QImage image = render(view);
    const int below = image.pixelColor(30, 41).red();
    const int above = image.pixelColor(30, 18).red();
    EXPECT_LT(below, 250);
    EXPECT_LT(below, above);
    EXPECT_EQ(image.pixelColor(30, 30), QColor(Qt::white));  // the content covers its own shadow
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));

    logo->setShadowOpacity(0);
    EXPECT_EQ(render(view).pixelColor(30, 41), QColor(Qt::white));
}

TEST(Layer, SublayersThatResizeWithTheirSuperlayerFollowTheHost) {
    LayerView view;
    view.resize(100, 50);
    Layer* follower = addLayer(view.layer(), view.layer().bounds());
    follower->setResizesWithSuperlayer(true);
    Layer* fixed = addLayer(view.layer(), {0, 0, 10, 10});
    Layer* grandchild = addLayer(*follower, follower->bounds());
    grandchild->setResizesWithSuperlayer(true);

    view.resize(300, 80);
    EXPECT_EQ(view.layer().frame(), QRectF(0, 0, 300, 80));
    EXPECT_EQ(follower->frame(), QRectF(0, 0, 300, 80));
    EXPECT_EQ(grandchild->frame(), QRectF(0, 0, 300, 80));
    EXPECT_EQ(fixed->frame(), QRectF(0, 0, 10, 10));
}

TEST(Layer, ReportsChangesOnceAtTheRootAndOnlyRealOnes) {
    Layer root;
    int changes = 0;
    root.setDisplayHandler([&] { ++changes; });
    Layer* child = addLayer(root, {0, 0, 10, 10});
    changes = 0;

    child->setOpacity(0.5);
    child->setOpacity(0.5);
    child->setContentsScale(2);
    child->setContentsScale(2);
    EXPECT_EQ(changes, 2);

    std::unique_ptr<Layer> removed = child->removeFromSuperlayer();
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(root.sublayers().empty());
    EXPECT_EQ(removed->superlayer(), nullptr);
    removed->setOpacity(1);  // no longer part of the tree
    EXPECT_EQ(changes, 3);
}

TEST(Layer, ApplyScaleReachesEveryLayerAndLeavesEqualOnesUntouched) {
    Layer root;
    Layer* child = addLayer(root, {});
    Layer* grandchild = addLayer(*child, {});
    child->setContentsScale(2);
    int changes = 0;
    root.setDisplayHandler([&] { ++changes; });

    root.applyScale(2);
    EXPECT_EQ(root.contentsScale(), 2);
    EXPECT_EQ(grandchild->contentsScale(), 2);
    EXPECT_EQ(changes, 2);  // root and grandchild; the child already had it
}

TEST(LayerHost, MakesAnyWidgetLayerBackedOnce) {
    QWidget widget;
    EXPECT_EQ(platform::LayerHost::layerOf(&widget), nullptr);
    widget.resize(30, 20);
    Layer& layer = platform::LayerHost::attach(&widget);
    EXPECT_EQ(&platform::LayerHost::attach(&widget), &layer);
    EXPECT_EQ(platform::LayerHost::layerOf(&widget), &layer);
    EXPECT_EQ(layer.frame(), QRectF(0, 0, 30, 20));

    layer.setBackgroundColor(Qt::red);
    EXPECT_EQ(render(widget).pixelColor(5, 5), QColor(Qt::red));

    LayerView view;
    EXPECT_EQ(platform::LayerHost::layerOf(&view), &view.layer());
}

TEST(Layer, KeepsOneCopyReadyToDrawAtTheDeviceSize) {
    Layer layer;
    layer.setContents(solid({400, 200}, Qt::red));
    const QImage& small = layer.contentsAtPixelSize({100, 50});
    EXPECT_EQ(small.size(), QSize(100, 50));
    EXPECT_EQ(layer.contentsAtPixelSize({100, 50}).cacheKey(), small.cacheKey());
    EXPECT_EQ(layer.contentsAtPixelSize({800, 400}).size(), QSize(800, 400));
    EXPECT_EQ(layer.contentsAtPixelSize({400, 200}).cacheKey(), layer.contents().cacheKey());  // already drawable
    EXPECT_EQ(layer.contentsAtPixelSize({30000, 15000}).cacheKey(), layer.contents().cacheKey());  // too large to keep

    layer.setContents(solid({40, 20}, Qt::blue));
    EXPECT_EQ(layer.contentsAtPixelSize({20, 10}).pixelColor(5, 5), QColor(Qt::blue));

    // Pictures the painter would convert at every paint are converted once.
    QImage grey(40, 20, QImage::Format_Grayscale8);
    grey.fill(128);
    QImage translucent(40, 20, QImage::Format_ARGB32);
    translucent.fill(QColor(0, 0, 255, 128));
    layer.setContents(grey);
    EXPECT_EQ(layer.contentsAtPixelSize({40, 20}).format(), QImage::Format_RGB32);
    layer.setContents(translucent);
    EXPECT_EQ(layer.contentsAtPixelSize({40, 20}).format(), QImage::Format_ARGB32_Premultiplied);
}

TEST(LayerView, OpaquePictureOverItsBackgroundLooksTheSameAtAnyOpacityAndFractionalPlace) {
    struct Case {
        const char* label;
        QImage picture;
        double opacity;
        QColor expected;  // over white, under a black background
    };
    QImage opaque(30, 20, QImage::Format_RGB32);  // 3:2 in a 40 x 30 view: aspect fill overflows by 2.5 each side
    opaque.fill(QColor(0, 0, 255));
    QImage translucent = solid({30, 20}, QColor(0, 0, 255, 128));
    const Case cases[] = {
        {"opaque", opaque, 1.0, QColor(0, 0, 255)},
        {"opaque at half", opaque, 0.5, QColor(64, 64, 191)},   // the black below still dims the white
        {"translucent", translucent, 1.0, QColor(0, 0, 128)},  // the black shows through
    };
    for (const Case& c : cases) {
        LayerView view;
        view.resize(40, 30);
        Layer* layer = addLayer(view.layer(), {0, 0, 40, 30});
        layer->setBackgroundColor(Qt::black);
        layer->setContents(c.picture);
        layer->setContentsGravity(ContentsGravity::ResizeAspectFill);
        layer->setMasksToBounds(true);
        layer->setOpacity(c.opacity);
        const QImage shown = render(view);
        for (QPoint at : {QPoint(0, 0), QPoint(39, 29), QPoint(20, 15)}) {
            const QColor pixel = shown.pixelColor(at);
            EXPECT_NEAR(pixel.red(), c.expected.red(), 2) << c.label << " " << at.x() << "," << at.y();
            EXPECT_NEAR(pixel.green(), c.expected.green(), 2) << c.label;
            EXPECT_NEAR(pixel.blue(), c.expected.blue(), 2) << c.label;
        }
    }
}
