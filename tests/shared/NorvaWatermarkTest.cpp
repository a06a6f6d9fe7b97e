#include "shared/NorvaWatermark.h"

#include "shared/SharedFolder.h"
#include "tests/support/ScratchEnvironment.h"

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/gui/Layer.h"
#include "platform/gui/LayerHost.h"
#include "platform/system/MainBundle.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>

#include <sys/stat.h>

using NorvaWatermark::Spec;
using platform::Dictionary;

namespace {

const char kInfoPlist[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>CFBundleIdentifier</key><string>com.example.host</string></dict></plist>
)";

void writePicture(const std::string& path, QSize size, QColor colour = Qt::white) {
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    platform::Files::createFolders(platform::Paths::parent(path));
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG")) << path;
}

QUrl fileURL(const std::string& path) { return QUrl::fromLocalFile(QString::fromStdString(path)); }

class NorvaWatermarkTest : public ::testing::Test {
protected:
    // A main bundle of our own: the test program lies in none.
    std::string makeMainBundle(bool withLogo) {
        const std::string bundle = scratch.root() + "/Host.app";
        testsupport::writeFile(bundle + "/Contents/Info.plist", kInfoPlist);
        const std::string logo = bundle + "/Contents/Resources/zindle-logo.png";
        if (withLogo) writePicture(logo, QSize(40, 20));
        return logo;
    }

    std::string customLogo() const { return SharedFolder::customLogo(); }

    testsupport::ScratchEnvironment scratch;
};

}  // namespace

TEST_F(NorvaWatermarkTest, CustomLogoIsTheSharedFolderPicture) {
    EXPECT_EQ(NorvaWatermark::customLogo(), fileURL(scratch.sharedFolder() + "/custom-logo.png"));
}

TEST_F(NorvaWatermarkTest, SpecReadsTheSettingsWithTheirDefaultsAndLimits) {
    writePicture(customLogo(), QSize(10, 10));
    const QUrl custom = fileURL(customLogo());
    struct Case {
        const char* label;
        Dictionary values;
        std::optional<Spec> expected;
    };
    const Case cases[] = {
        {"no settings", {}, std::nullopt},
        {"custom only", {{"logoMode", "custom"}}, Spec{custom, "br", 5, 0.6}},
        {"other mode", {{"logoMode", "brand"}}, std::nullopt},
        {"mode not text", {{"logoMode", 1}}, std::nullopt},
        {"corner and size", {{"logoMode", "custom"}, {"logoCorner", "tl"}, {"logoSize", 12.5}}, Spec{custom, "tl", 12.5, 0.6}},
        {"size 1", {{"logoMode", "custom"}, {"logoSize", 1}}, Spec{custom, "br", 2, 0.6}},
        {"size 50", {{"logoMode", "custom"}, {"logoSize", 50}}, Spec{custom, "br", 20, 0.6}},
        {"size as text", {{"logoMode", "custom"}, {"logoSize", "12"}}, Spec{custom, "br", 5, 0.6}},
        {"opacity 5", {{"logoMode", "custom"}, {"logoOpacity", 5}}, Spec{custom, "br", 5, 0.1}},
        {"opacity 10", {{"logoMode", "custom"}, {"logoOpacity", 10}}, Spec{custom, "br", 5, 0.1}},
        {"opacity 11", {{"logoMode", "custom"}, {"logoOpacity", 11}}, Spec{custom, "br", 5, 0.11}},
        {"opacity 250", {{"logoMode", "custom"}, {"logoOpacity", 250.0}}, Spec{custom, "br", 5, 1.0}},
        {"opacity as bool", {{"logoMode", "custom"}, {"logoOpacity", true}}, Spec{custom, "br", 5, 0.6}},
        {"corner not text", {{"logoMode", "custom"}, {"logoCorner", 3}}, Spec{custom, "br", 5, 0.6}},
        {"odd corner kept", {{"logoMode", "custom"}, {"logoCorner", "middle"}}, Spec{custom, "middle", 5, 0.6}},
    };
    for (const Case& c : cases) {
        const std::optional<Spec> spec = NorvaWatermark::spec(c.values);
        ASSERT_EQ(spec.has_value(), c.expected.has_value()) << c.label;
        if (!spec) continue;
        EXPECT_EQ(spec->image, c.expected->image) << c.label;
        EXPECT_EQ(spec->corner, c.expected->corner) << c.label;
        EXPECT_DOUBLE_EQ(spec->size, c.expected->size) << c.label;
        EXPECT_DOUBLE_EQ(spec->opacity, c.expected->opacity) << c.label;
    }
}

TEST_F(NorvaWatermarkTest, ModesWithoutTheirPictureGiveNoSpec) {
    platform::MainBundle::ScopedOverride noBundle(std::nullopt);
    EXPECT_FALSE(NorvaWatermark::spec({{"logoMode", "custom"}}));
    EXPECT_FALSE(NorvaWatermark::spec({{"logoMode", "zindle"}}));

    platform::MainBundle::ScopedOverride bundleWithoutLogo(scratch.root() + "/Host.app");
    makeMainBundle(false);
    EXPECT_FALSE(NorvaWatermark::spec({{"logoMode", "zindle"}}));
}

TEST_F(NorvaWatermarkTest, MakersLogoComesFromTheMainBundleOutsideASaverBundle) {
    const std::string logo = makeMainBundle(true);
    platform::MainBundle::ScopedOverride main(scratch.root() + "/Host.app");
    const std::optional<Spec> spec = NorvaWatermark::spec({{"logoMode", "zindle"}, {"logoCorner", "tr"}});
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->image, fileURL(logo));
    EXPECT_EQ(spec->corner, "tr");
}

TEST_F(NorvaWatermarkTest, LayoutPlacesTheLogoInItsCornerAtItsSize) {
    writePicture(customLogo(), QSize(1000, 500));
    struct Case {
        const char* corner;
        double size;
        QSizeF view;
        QRectF expected;  // origin bottom left
    };
    const Case cases[] = {
        {"br", 5, {1920, 1080}, {1781.76, 30.24, 108, 54}},
        {"tl", 5, {1920, 1080}, {30.24, 995.76, 108, 54}},
        {"tr", 5, {1920, 1080}, {1781.76, 995.76, 108, 54}},
        {"bl", 5, {1920, 1080}, {30.24, 30.24, 108, 54}},
        {"middle", 5, {1920, 1080}, {1781.76, 30.24, 108, 54}},
        {"bl", 10, {800, 600}, {16.8, 16.8, 120, 60}},   // margin 0.028 x 600
        {"br", 10, {400, 200}, {352, 8, 40, 20}},        // margin at least 8
        {"br", 20, {200, 1080}, {89.76, 30.24, 80, 40}},  // width limited to 0.4 x 200
    };
    for (const Case& c : cases) {
        auto view = WatermarkView::make(QRectF(QPointF(), c.view),
                                        Spec{fileURL(customLogo()), c.corner, c.size, 0.6});
        ASSERT_TRUE(view);
        EXPECT_DOUBLE_EQ(view->aspect(), 2.0);
        view->layout();
        const QRectF frame = view->logo().frame();
        EXPECT_NEAR(frame.x(), c.expected.x(), 1e-9) << c.corner << " " << c.view.width();
        EXPECT_NEAR(frame.y(), c.expected.y(), 1e-9) << c.corner << " " << c.view.width();
        EXPECT_NEAR(frame.width(), c.expected.width(), 1e-9) << c.corner << " " << c.view.width();
        EXPECT_NEAR(frame.height(), c.expected.height(), 1e-9) << c.corner << " " << c.view.width();
        EXPECT_EQ(view->logo().contentsScale(), 2.0);  // no window
    }
}

TEST_F(NorvaWatermarkTest, AVeryWideLogoIsLimitedToFortyPercentOfTheWidth) {
    writePicture(customLogo(), QSize(1000, 50));
    auto view = WatermarkView::make(QRectF(0, 0, 1920, 1080), Spec{fileURL(customLogo()), "br", 20, 1});
    ASSERT_TRUE(view);
    view->layout();
    EXPECT_NEAR(view->logo().frame().width(), 768, 1e-9);
    EXPECT_NEAR(view->logo().frame().height(), 38.4, 1e-9);
}

TEST_F(NorvaWatermarkTest, LogoLayerShowsThePictureWithItsOpacityAndShadow) {
    writePicture(customLogo(), QSize(3000, 1500));
    auto view = WatermarkView::make(QRectF(0, 0, 100, 100), Spec{fileURL(customLogo()), "br", 5, 0.35});
    ASSERT_TRUE(view);
    const platform::Layer& logo = view->logo();
    EXPECT_EQ(logo.contents().size(), QSize(1024, 512));  // decoded at most 1024 on its longer side
    EXPECT_EQ(logo.contentsGravity(), platform::ContentsGravity::ResizeAspect);
    EXPECT_DOUBLE_EQ(logo.opacity(), 0.35);
    EXPECT_DOUBLE_EQ(logo.shadowOpacity(), 0.45);
    EXPECT_DOUBLE_EQ(logo.shadowRadius(), 3);
    EXPECT_EQ(logo.shadowOffset(), QPointF(0, -1));
}

TEST_F(NorvaWatermarkTest, InstallDrawsOneLogoInTheCornerAndLetsClicksThrough) {
    writePicture(customLogo(), QSize(100, 100));
    platform::View host(QRectF(0, 0, 400, 200));
    auto* effect = new platform::View(QRectF(0, 0, 400, 200));
    platform::LayerHost::attach(effect).setBackgroundColor(Qt::black);
    host.addSubview(effect);

    const Dictionary values{{"logoMode", "custom"}, {"logoSize", 20}, {"logoOpacity", 50}, {"logoCorner", "tl"}};
    ASSERT_TRUE(NorvaWatermark::install(&host, values));
    WatermarkView* logo = NorvaWatermark::install(&host, values);
    ASSERT_TRUE(logo);
    ASSERT_EQ(host.subviews().size(), 2u);
    EXPECT_EQ(host.subviews().back(), logo);
    EXPECT_EQ(logo->frame(), QRectF(0, 0, 400, 200));
    logo->layout();

    // 40 x 40 logo, 8 points from the top left corner; white at 50 % over black.
    QImage image(host.size(), QImage::Format_ARGB32);
    image.fill(Qt::red);
    host.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor inside = image.pixelColor(28, 28);
    EXPECT_NEAR(inside.red(), 128, 3);
    EXPECT_NEAR(inside.green(), 128, 3);
    EXPECT_NEAR(inside.blue(), 128, 3);
    EXPECT_EQ(image.pixelColor(200, 150), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(380, 180), QColor(Qt::black));

    EXPECT_EQ(host.childAt(28, 28), effect);
}

TEST_F(NorvaWatermarkTest, FollowsTheHostsSizeAtTheNextLayout) {
    writePicture(customLogo(), QSize(100, 100));
    platform::View host(QRectF(0, 0, 400, 200));
    WatermarkView* logo = NorvaWatermark::install(&host, {{"logoMode", "custom"}, {"logoSize", 10}});
    ASSERT_TRUE(logo);
    host.setFrameSize(QSizeF(800, 600));
    EXPECT_TRUE(logo->needsLayout());
    logo->layout();
    EXPECT_EQ(logo->logo().frame(), QRectF(800 - 16.8 - 60, 16.8, 60, 60));
}

TEST_F(NorvaWatermarkTest, UnreadablePicturesGiveNoLogoAndRemoveTheOldOne) {
    platform::View host(QRectF(0, 0, 400, 200));
    const Dictionary values{{"logoMode", "custom"}};
    struct Case {
        const char* label;
        std::function<void(const std::string&)> plant;
    };
    const Case cases[] = {
        {"not a picture", [](const std::string& path) { testsupport::writeFile(path, "not a picture at all"); }},
        {"empty file", [](const std::string& path) { testsupport::writeFile(path, ""); }},
        {"too many pixels", [](const std::string& path) { writePicture(path, QSize(16400, 2)); }},
        {"a folder", [](const std::string& path) { platform::Files::createFolders(path); }},
        {"a fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        platform::Files::removeAll(customLogo());
        writePicture(customLogo(), QSize(10, 10));
        ASSERT_TRUE(NorvaWatermark::install(&host, values)) << c.label;
        platform::Files::removeAll(customLogo());
        c.plant(customLogo());
        EXPECT_EQ(NorvaWatermark::install(&host, values), nullptr) << c.label;
        EXPECT_TRUE(host.subviews().empty()) << c.label;
    }
}
