#include "shared/NorvaGrade.h"

#include "platform/gui/Layer.h"
#include "platform/gui/LayerHost.h"
#include "platform/saver/View.h"

#include <gtest/gtest.h>

#include <QImage>

using platform::Dictionary;
using platform::Value;

namespace {

struct Rgba {
    int r, g, b, a;
};

void expectColour(const QColor& colour, Rgba expected, const std::string& label) {
    const QColor rgb = colour.toRgb();
    EXPECT_EQ(rgb.red(), expected.r) << label;
    EXPECT_EQ(rgb.green(), expected.g) << label;
    EXPECT_EQ(rgb.blue(), expected.b) << label;
    EXPECT_NEAR(rgb.alphaF(), expected.a / 1000.0, 0.002) << label;
}

// A host view with one opaque white "effect" view filling it.
struct Scene {
    platform::View host{QRectF(0, 0, 80, 40)};
    platform::View* effect = new platform::View(QRectF(0, 0, 80, 40));

    Scene() {
        platform::LayerHost::attach(effect).setBackgroundColor(Qt::white);
        host.addSubview(effect);
    }

    QImage render() {
        QImage image(host.size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        host.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
};

}  // namespace

TEST(NorvaGradeLayers, ReadsDimAndTintWithTheirDefaultsAndLimits) {
    struct Case {
        const char* label;
        Dictionary values;
        double dim;
        Rgba tint;  // alpha in thousandths
    };
    const Case cases[] = {
        {"nothing", {}, 0, {0, 0, 0, 0}},
        {"dim 150", {{"dim", 150}}, 1.0, {0, 0, 0, 0}},
        {"dim -5", {{"dim", -5}}, 0, {0, 0, 0, 0}},
        {"dim 40.5", {{"dim", 40.5}}, 0.405, {0, 0, 0, 0}},
        {"dim as text", {{"dim", "40"}}, 0, {0, 0, 0, 0}},
        {"dim as boolean", {{"dim", true}}, 0, {0, 0, 0, 0}},
        {"tint on only", {{"tintEnabled", true}}, 0, {255, 204, 128, 210}},
        {"red at full", {{"tintEnabled", true}, {"tintStrength", 100}, {"tintColor", "#FF0000"}}, 0, {255, 0, 0, 700}},
        {"strength 150", {{"tintEnabled", true}, {"tintStrength", 150.0}, {"tintColor", "00FF00"}}, 0, {0, 255, 0, 700}},
        {"strength -3", {{"tintEnabled", true}, {"tintStrength", -3}}, 0, {255, 204, 128, 0}},
        {"unreadable colour", {{"tintEnabled", true}, {"tintColor", "#GG0000"}}, 0, {255, 204, 128, 210}},
        {"colour not text", {{"tintEnabled", true}, {"tintColor", 16711680}}, 0, {255, 204, 128, 210}},
        {"enabled as text", {{"tintEnabled", "true"}, {"tintColor", "#FF0000"}}, 0, {0, 0, 0, 0}},
        {"enabled as number", {{"tintEnabled", 1}, {"tintColor", "#FF0000"}}, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const NorvaGrade::Layers layers = NorvaGrade::layers(c.values);
        EXPECT_DOUBLE_EQ(layers.dim, c.dim) << c.label;
        EXPECT_NEAR(layers.tint.alphaF(), c.tint.a / 1000.0, 0.002) << c.label;
        if (c.tint.a > 0) expectColour(layers.tint, c.tint, c.label);
    }
}

TEST(NorvaGradeNum, TakesNumbersOnly) {
    EXPECT_EQ(NorvaGrade::num(Value(2.5)), 2.5);
    EXPECT_EQ(NorvaGrade::num(Value(7)), 7.0);
    EXPECT_EQ(NorvaGrade::num(Value("7")), std::nullopt);
    EXPECT_EQ(NorvaGrade::num(Value(true)), std::nullopt);
    EXPECT_EQ(NorvaGrade::num(std::nullopt), std::nullopt);
}

TEST(NorvaGradeHex, ParsesSixHexDigitsOnly) {
    struct Case {
        std::optional<std::string> text;
        std::optional<Rgba> colour;
    };
    const Case cases[] = {
        {" ff8000 ", Rgba{255, 128, 0, 1000}},
        {"\t#00fF7a\t", Rgba{0, 255, 122, 1000}},
        {"#FFCC80", Rgba{255, 204, 128, 1000}},
        {"#FF80", std::nullopt},
        {"#GG0000", std::nullopt},
        {"##FF0000", std::nullopt},
        {"#FF00000", std::nullopt},
        {"+FFFFF", std::nullopt},
        {"FF 000", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string label = c.text.value_or("<none>");
        const std::optional<QColor> colour = NorvaGrade::color(c.text);
        ASSERT_EQ(colour.has_value(), c.colour.has_value()) << label;
        if (colour) expectColour(*colour, *c.colour, label);
    }
}

TEST(NorvaGradeHex, FormatsUpperCaseWithHalvesRoundedUp) {
    EXPECT_EQ(NorvaGrade::hex(NorvaGrade::defaultTint()), "#FFCC80");
    EXPECT_EQ(NorvaGrade::hex(QColor::fromRgbF(0.0f, 0.5f, 1.0f)), "#0080FF");
    EXPECT_EQ(NorvaGrade::hex(QColor::fromHsv(0, 255, 255)), "#FF0000");
}

TEST(NorvaGradeHex, EveryStoredColourReadsBackUnchanged) {
    for (int level = 0; level < 256; ++level) {
        const QColor colour = QColor::fromRgb(level, 255 - level, (level * 7) % 256);
        const std::optional<QColor> back = NorvaGrade::color(NorvaGrade::hex(colour));
        ASSERT_TRUE(back) << level;
        EXPECT_EQ(back->rgb(), colour.rgb()) << level;
    }
}

TEST(NorvaGradeHex, ComponentsOutsideTheRangeAreLimitedSoTheTextReadsBack) {
    struct Case {
        QColor colour;
        const char* expected;
    };
    const Case cases[] = {
        {QColor::fromRgbF(1.5f, -0.2f, 0.5f), "#FF0080"},
        {QColor::fromRgbF(-1.0f, 2.0f, 1.0001f), "#00FFFF"},
        {QColor::fromRgbF(300.0f, 0.2f, -300.0f), "#FF3300"},
    };
    for (const Case& c : cases) {
        const std::string text = NorvaGrade::hex(c.colour);
        EXPECT_EQ(text, c.expected);
        EXPECT_TRUE(NorvaGrade::color(text)) << text;
    }
}

TEST(NorvaGradeInstall, AddsNothingWithoutDimOrTint) {
    Scene scene;
    EXPECT_EQ(NorvaGrade::install(&scene.host, {}), nullptr);
    EXPECT_EQ(NorvaGrade::install(&scene.host, {{"tintEnabled", true}, {"tintStrength", 0}}), nullptr);
    EXPECT_EQ(scene.host.subviews().size(), 1u);
}

TEST(NorvaGradeInstall, LaysTintThenDimOverEverythingAndLetsClicksThrough) {
    Scene scene;
    platform::View* overlay = NorvaGrade::install(
        &scene.host, {{"dim", 40}, {"tintEnabled", true}, {"tintStrength", 100}, {"tintColor", "#FF0000"}});
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(scene.host.subviews().back(), overlay);
    EXPECT_EQ(overlay->frame(), QRectF(0, 0, 80, 40));

    const platform::Layer* root = platform::LayerHost::layerOf(overlay);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->sublayers().size(), 2u);
    EXPECT_EQ(root->sublayers()[0]->backgroundColor().toRgb().red(), 255);  // tint below
    EXPECT_EQ(root->sublayers()[1]->backgroundColor().toRgb().red(), 0);    // dim above
    EXPECT_NEAR(root->sublayers()[1]->backgroundColor().alphaF(), 0.4, 0.002);

    // White under red at 70 %, then 40 % black: (255, 76.5, 76.5) * 0.6.
    const QColor pixel = scene.render().pixelColor(40, 20);
    EXPECT_NEAR(pixel.red(), 153, 2);
    EXPECT_NEAR(pixel.green(), 46, 2);
    EXPECT_NEAR(pixel.blue(), 46, 2);

    EXPECT_EQ(scene.host.childAt(40, 20), scene.effect);
}

TEST(NorvaGradeInstall, FollowsTheHostsSize) {
    Scene scene;
    platform::View* overlay = NorvaGrade::install(&scene.host, {{"dim", 100}});
    ASSERT_NE(overlay, nullptr);
    scene.host.setFrameSize(QSizeF(160, 90));
    scene.effect->setFrameSize(QSizeF(160, 90));
    EXPECT_EQ(overlay->frame(), QRectF(0, 0, 160, 90));
    const QImage image = scene.render();
    EXPECT_EQ(image.pixelColor(150, 85), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black));
}
