// Effect pictures and the pieces pages share: what each draws, checked on pixels where it matters,
// and the generic desktop thumbnail's sizes. Also renders the General page's cards for a reader.
#include "app/settings/views/ScreenLook.h"
#include "app/settings/views/Thumb.h"
#include "tests/app_settings_views/ThumbnailsArrive.h"

#include "app/foundation/SettingsModel.h"
#include "app/ui/IconGroupBox.h"
#include "app/ui/RoundedPanel.h"
#include "app/ui/ValuePill.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/ScratchEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

QImage solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The widget drawn on a transparent ground at its current size.
QImage rendered(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

EffectInfo pieceEffect(const std::string& name, std::optional<QImage> preview = {}) {
    EffectInfo info;
    info.id = "com.example." + name;
    info.name = name;
    info.icon = "sparkles";
    if (preview) info.preview = PreviewPicture::fromImage(std::move(*preview));
    return info;
}

void savePicture(QWidget& widget, const std::string& name) {
    const QString folder = QString::fromStdString(testsupport::buildDir() + "/test-pictures");
    QDir().mkpath(folder);
    widget.grab().save(folder + "/" + QString::fromStdString(name) + ".png");
}

TEST(ThumbTest, ApictureFillsKeepingItsShapeAndNoPictureShowsTheGradient) {
    // A wide picture, red on the left half and blue on the right, fills a square by its height.
    QImage wide(200, 100, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    QPainter(&wide).fillRect(100, 0, 100, 100, Qt::blue);
    Thumb pictured(wide, "sparkles");
    pictured.resize(100, 100);
    const QImage shown = rendered(pictured);
    EXPECT_EQ(shown.pixelColor(10, 50), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(90, 50), QColor(Qt::blue));

    Thumb plain(std::nullopt, "sparkles");
    plain.resize(100, 100);
    const QImage gradient = rendered(plain);
    const QColor topLeft = gradient.pixelColor(1, 1);
    const QColor bottomRight = gradient.pixelColor(98, 98);
    EXPECT_GT(topLeft.blue(), topLeft.green());      // indigo
    EXPECT_GT(bottomRight.green(), topLeft.green());  // towards teal
    EXPECT_EQ(gradient.pixelColor(50, 50).alpha(), 255);
}

TEST(ShuffleCollageTest, ShowsAtMostFourEffectsAroundTheShuffleBadge) {
    std::vector<EffectInfo> six;
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) six.push_back(pieceEffect(name, solid({8, 8}, Qt::green)));
    EXPECT_EQ(ShuffleCollage(six).cellCount(), 4);

    const std::vector<EffectInfo> three(six.begin(), six.begin() + 3);
    ShuffleCollage collage(three);
    collage.resize(81, 51);
    EXPECT_EQ(collage.cellsLoading(), 3);
    waitForThumbnails();
    EXPECT_EQ(collage.cellsLoading(), 0);
    const QImage shown = rendered(collage);
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::green));
    EXPECT_EQ(shown.pixelColor(75, 5), QColor(Qt::green));
    EXPECT_EQ(shown.pixelColor(5, 45), QColor(Qt::green));
    EXPECT_EQ(shown.pixelColor(75, 45).alpha(), 0);  // the fourth cell stays empty
    EXPECT_EQ(shown.pixelColor(40, 5).alpha(), 0);   // the 1-pixel gap between the columns

    ShuffleCollage none({});
    none.resize(80, 50);
    const QImage badgeOnly = rendered(none);
    EXPECT_EQ(badgeOnly.pixelColor(5, 5).alpha(), 0);
    EXPECT_GT(badgeOnly.pixelColor(32, 25).alpha(), 100);  // the dark circle, beside the symbol
}

TEST(HeroTest, FramesItsPictureAtTheRatioWithRoundedCorners) {
    auto* picture = new Thumb(solid({16, 10}, Qt::red), "sparkles");
    Hero hero(picture);
    EXPECT_EQ(hero.heightForWidth(340), 320 / 1.6 + 20);
    hero.resize(340, 220);
    hero.show();
    EXPECT_EQ(picture->size(), QSize(320, 200));
    const QImage shown = rendered(hero);
    const QPoint origin = picture->mapTo(&hero, QPoint(0, 0));
    EXPECT_NE(shown.pixelColor(origin + QPoint(1, 1)), QColor(Qt::red));  // outside the rounded corner
    EXPECT_EQ(shown.pixelColor(origin + QPoint(160, 100)), QColor(Qt::red));
}

TEST(DesktopCardTest, SelectionShowsTheCheckMarkAndTheAccentBorderAndAClickRunsTheAction) {
    int clicks = 0;
    DesktopCard card("Generic desktop", "The same picture on every screen.", false,
                     [] { return new Thumb(std::nullopt, "photo"); }, [&] { ++clicks; });
    card.resize(220, card.heightForWidth(220));
    EXPECT_GE(card.height(), 110 + 20);
    const QColor unselectedEdge = rendered(card).pixelColor(card.width() / 2, 0);
    EXPECT_TRUE(card.checkMark()->isHidden());

    card.setSelected(true);
    EXPECT_FALSE(card.checkMark()->isHidden());
    const QImage selected = rendered(card);
    EXPECT_GT(selected.pixelColor(card.width() / 2, 0).alpha(), unselectedEdge.alpha());
    EXPECT_GT(selected.pixelColor(card.width() / 2, 1).alpha(), 100);  // 2 pixels wide
    EXPECT_GT(selected.pixelColor(card.width() / 2, card.height() - 4).alpha(), 0);  // the tinted ground

    card.click();
    EXPECT_EQ(clicks, 1);
}

class GradeSampleTest : public ::testing::Test {
protected:
    QColor centreWith(const platform::Dictionary& values, std::optional<QImage> picture) {
        model.setValues(values);
        GradeSample sample(model, std::move(picture));
        sample.resize(160, 120);
        sample.show();
        const QImage shown = rendered(sample);
        return shown.pixelColor(80, 40);
    }

    testsupport::ScratchEnvironment env;
    SettingsModel model;
};

TEST_F(GradeSampleTest, LaysTheTintAndThenTheDimOverThePicture) {
    const QImage white = solid({16, 10}, Qt::white);
    EXPECT_EQ(centreWith({{"dim", 0}}, white), QColor(Qt::white));
    EXPECT_EQ(centreWith({}, std::nullopt), QColor(Qt::gray));
    // Full strength: the tint at 0.7 over white.
    const QColor tinted =
        centreWith({{"tintEnabled", true}, {"tintStrength", 100}, {"tintColor", "#0000FF"}}, white);
    EXPECT_NEAR(tinted.red(), 255 * 0.3, 2);
    EXPECT_EQ(tinted.blue(), 255);
    // Dim 50 over the tint: both colours halved.
    const QColor dimmed = centreWith(
        {{"tintEnabled", true}, {"tintStrength", 100}, {"tintColor", "#0000FF"}, {"dim", 50}}, white);
    EXPECT_NEAR(dimmed.red(), 255 * 0.3 * 0.5, 2);
    EXPECT_NEAR(dimmed.blue(), 127, 2);
}

// Paint events a widget receives.
struct PaintCount : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

TEST_F(GradeSampleTest, OnAGroupItPaintsThePanelsGroundItselfAndANewGradeRepaintsItAlone) {
    model.setValues({{"dim", 10}});
    QWidget window;
    window.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&window);
    auto* box = new ui::IconGroupBox("moon.fill", QStringLiteral("Screen look"));
    auto* sample = new GradeSample(model, solid({16, 10}, Qt::white));
    sample->setFixedWidth(190);
    box->contentLayout()->addWidget(sample, 0, Qt::AlignLeft);
    column->addWidget(box);
    PaintCount panelPaints, samplePaints;
    box->findChild<ui::RoundedPanel*>()->installEventFilter(&panelPaints);
    sample->findChildren<QWidget*>().front()->installEventFilter(&samplePaints);
    window.resize(320, 240);
    window.show();
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.windowHandle()->isExposed() && samplePaints.count > 0; }));

    // The sample's corner, outside its rounded frame, is the panel's ground beside it.
    const QImage shown = window.grab().toImage();
    const QPoint corner = sample->mapTo(&window, QPoint(0, 0));
    const QColor ground = shown.pixelColor(corner - QPoint(3, 0));
    const QColor painted = shown.pixelColor(corner);
    EXPECT_NEAR(painted.red(), ground.red(), 2);
    EXPECT_NEAR(painted.green(), ground.green(), 2);
    EXPECT_NEAR(painted.blue(), ground.blue(), 2);
    EXPECT_NE(shown.pixelColor(sample->mapTo(&window, QPoint(95, 40))), ground) << "the picture shows inside";

    panelPaints.count = samplePaints.count = 0;
    model.setValues({{"dim", 60}});
    ASSERT_TRUE(testsupport::waitUntil([&] { return samplePaints.count > 0; }));
    EXPECT_EQ(panelPaints.count, 0) << "the panel behind the sample was painted again";
}

TEST(FootnoteTest, ReadsAsWritten) {
    EXPECT_EQ(Footnote::text(),
              QString::fromUtf8("Changes apply the next time the screen saver starts. Pick Lumora in System "
                                "Settings \u2192 Screen Saver."));
}

class GenericDesktopThumbTest : public ::testing::Test {
protected:
    std::string resources(const char* saver = "Lumora.saver") const {
        return env.home() + "/Library/Screen Savers/" + saver + "/Contents/Resources";
    }
    void storePicture(QSize size, const char* saver = "Lumora.saver") {
        QDir().mkpath(QString::fromStdString(resources(saver)));
        ASSERT_TRUE(solid(size, Qt::darkCyan).save(QString::fromStdString(resources(saver) + "/generic-desktop.jpg")));
    }

    testsupport::ScratchEnvironment env;
};

TEST_F(GenericDesktopThumbTest, DecodesToAtMost640PixelsAndHalvesForPoints) {
    struct Case {
        QSize picture, pixels, points;
    };
    for (const Case& c : std::vector<Case>{{{2560, 1600}, {640, 400}, {320, 200}},
                                           {{639, 300}, {639, 300}, {319, 150}},
                                           {{1000, 3000}, {213, 640}, {106, 320}}}) {
        storePicture(c.picture);
        const auto thumb = genericDesktopThumb();
        ASSERT_TRUE(thumb) << c.picture.width();
        EXPECT_EQ(thumb->image.size(), c.pixels);
        EXPECT_EQ(thumb->points, c.points);
    }
}

TEST_F(GenericDesktopThumbTest, NothingWithoutASaverOrItsPicture) {
    EXPECT_FALSE(genericDesktopThumb());
    QDir().mkpath(QString::fromStdString(resources()));
    EXPECT_FALSE(genericDesktopThumb());
    testsupport::writeFile(resources() + "/generic-desktop.jpg", "not a picture");
    EXPECT_FALSE(genericDesktopThumb());
}

TEST_F(GenericDesktopThumbTest, TheOlderSaverNameServesToo) {
    storePicture({100, 50}, "Norva Savers.saver");
    ASSERT_TRUE(genericDesktopThumb());
}

// The General page's desktop cards, the sample and a pill, drawn for a reader to look at.
TEST(PagePiecesPictureTest, RendersTheGeneralPageCards) {
    testsupport::ScratchEnvironment env;
    SettingsModel model;
    model.setValues({{"tintEnabled", true}, {"tintStrength", 40}, {"dim", 20}});
    QImage desktop(320, 200, QImage::Format_ARGB32);
    QPainter painter(&desktop);
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, QColor(0x30, 0x60, 0xa0));
    sky.setColorAt(1, QColor(0xe0, 0xa0, 0x60));
    painter.fillRect(desktop.rect(), sky);
    painter.end();

    QWidget page;
    page.setAutoFillBackground(true);
    auto* stack = new QVBoxLayout(&page);
    auto* cards = new QHBoxLayout;
    cards->addWidget(new DesktopCard("Your desktop", "A snapshot of each screen, taken just before the saver starts.",
                                     true, [&] { return new Thumb(desktop, "photo"); }, [] {}));
    cards->addWidget(new DesktopCard("Generic desktop", "The same picture on every screen, nothing of yours shown.",
                                     false, [] { return new Thumb(std::nullopt, "photo"); }, [] {}));
    stack->addLayout(cards);
    auto* look = new QHBoxLayout;
    look->addWidget(new GradeSample(model, desktop), 1);
    look->addWidget(new ui::ValuePill("40%"), 0, Qt::AlignTop);
    stack->addLayout(look);
    stack->addWidget(new Footnote);
    page.resize(520, 560);
    page.show();
    savePicture(page, "general-cards");
    EXPECT_FALSE(page.grab().isNull());
}

}  // namespace
