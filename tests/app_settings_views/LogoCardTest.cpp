#include "app/settings/views/LogoCard.h"
#include "app/settings/views/LogoSample.h"

#include "app/foundation/SettingsModel.h"
#include "app/settings/LogoImport.h"
#include "app/ui/SegmentedControl.h"
#include "app/ui/TenthsSlider.h"
#include "app/ui/ValuePill.h"
#include "platform/core/Files.h"
#include "platform/gui/PictureFormats.h"
#include "platform/system/ScriptedDialogs.h"
#include "shared/SharedFolder.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

class LogoCardTest : public ::testing::Test {
protected:
    LogoCardTest() : override_(dialogs) {}

    // Stores the settings file as given and makes the model read it.
    void storeSettings(const std::string& json) {
        testsupport::writeFile(SharedFolder::settingsFile(), json);
        model.refreshValues();
    }
    std::string settingsFile() const { return testsupport::readFile(SharedFolder::settingsFile()); }

    std::string picture(const std::string& name, QSize size, QColor colour) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        const std::string path = scratch.root() + "/" + name;
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }

    std::unique_ptr<LogoCard> makeCard() {
        auto card = std::make_unique<LogoCard>(model);
        card->resize(640, 260);
        return card;
    }

    testsupport::ScratchEnvironment scratch;
    platform::ScriptedDialogs dialogs;
    platform::Dialogs::ScopedOverride override_;
    SettingsModel model;
};

TEST_F(LogoCardTest, TheModeChoosesTheRowsAndOpeningTheCardWritesNothing) {
    struct Case {
        const char* settings;
        std::string segment;  // the selected segment; empty: none
        bool customRow;
        bool placementRows;  // corner, size and opacity
    };
    const Case cases[] = {
        {R"({})", "none", false, false},
        {R"({"logoMode":"none"})", "none", false, false},
        {R"({"logoMode":"zindle"})", "zindle", false, true},
        {R"({"logoMode":"custom"})", "custom", true, true},
        {R"({"logoMode":"sparkles"})", "", false, true},
        {R"({"logoMode":7})", "none", false, false},
    };
    for (const Case& c : cases) {
        storeSettings(c.settings);
        auto card = makeCard();
        card->show();
        EXPECT_EQ(card->modePicker()->currentTag(), c.segment) << c.settings;
        EXPECT_EQ(card->customRow()->isVisible(), c.customRow) << c.settings;
        for (QWidget* row : {card->cornerRow(), card->sizeRow(), card->opacityRow()})
            EXPECT_EQ(row->isVisible(), c.placementRows) << c.settings;
        model.refreshValues();
        EXPECT_EQ(settingsFile(), c.settings) << "programmatic updates never write";
    }
}

TEST_F(LogoCardTest, SlidersAndPillsShowTheStoredValuesCutTowardZero) {
    struct Case {
        const char* settings;
        double sizeKnob;
        const char* sizePill;
        double opacityKnob;
        const char* opacityPill;
    };
    const Case cases[] = {
        {R"({"logoMode":"zindle"})", 5, "5%", 60, "60%"},
        {R"({"logoMode":"zindle","logoSize":50,"logoOpacity":5})", 20, "50%", 10, "5%"},
        {R"({"logoMode":"zindle","logoSize":12.7,"logoOpacity":99.9})", 12.7, "12%", 99.9, "99%"},
        {R"({"logoMode":"zindle","logoSize":"9","logoOpacity":"30"})", 5, "5%", 60, "60%"},  // strings: absent
        {R"({"logoMode":"zindle","logoSize":2,"logoOpacity":-0.5})", 2, "2%", 10, "0%"},
    };
    for (const Case& c : cases) {
        storeSettings(c.settings);
        auto card = makeCard();
        EXPECT_NEAR(card->sizeSlider()->value(), c.sizeKnob, 1e-9) << c.settings;
        EXPECT_NEAR(card->opacitySlider()->value(), c.opacityKnob, 1e-9) << c.settings;
        EXPECT_EQ(card->sizePill()->text().toStdString(), c.sizePill) << c.settings;
        EXPECT_EQ(card->opacityPill()->text().toStdString(), c.opacityPill) << c.settings;
        EXPECT_EQ(settingsFile(), c.settings);
    }

    const char* huge = R"({"logoMode":"zindle","logoSize":1e300})";
    storeSettings(huge);
    auto card = makeCard();
    EXPECT_NEAR(card->sizeSlider()->value(), 20, 1e-9);
    const QString pill = card->sizePill()->text();
    EXPECT_TRUE(pill.startsWith("1000000000") && pill.endsWith("%") && pill.size() == 302) << pill.toStdString();
    EXPECT_EQ(settingsFile(), huge);
}

TEST_F(LogoCardTest, OnlyTheUsersChangesWrite) {
    storeSettings(R"({"logoMode":"none"})");
    auto card = makeCard();
    card->show();

    card->modePicker()->button(1)->click();
    EXPECT_EQ(model.text("logoMode"), "zindle");
    EXPECT_TRUE(card->cornerRow()->isVisible());
    EXPECT_FALSE(card->customRow()->isVisible());

    emit card->cornerPicker()->activated(0);
    EXPECT_EQ(model.text("logoCorner"), "tl");
    EXPECT_EQ(card->cornerPicker()->currentText(), QString::fromUtf8("↖ Top left"));

    emit card->sizeSlider()->userValueChanged(7.34);
    emit card->opacitySlider()->userValueChanged(42);
    EXPECT_EQ(settingsFile(), "{\n  \"logoCorner\": \"tl\",\n  \"logoMode\": \"zindle\",\n  \"logoOpacity\": 42.0,\n"
                              "  \"logoSize\": 7.3\n}\n");
    EXPECT_EQ(card->sizePill()->text(), "7%");

    card->modePicker()->button(2)->click();
    EXPECT_EQ(model.text("logoMode"), "custom");
    EXPECT_TRUE(dialogs.panelsShown().empty()) << "choosing My Logo opens no panel";
    EXPECT_TRUE(card->customRow()->isVisible());
    EXPECT_EQ(card->customStatus()->text(), "No image yet");
}

TEST_F(LogoCardTest, ChooseImportsThePictureOrShowsTheAlert) {
    storeSettings(R"({"logoMode":"zindle"})");
    auto card = makeCard();

    dialogs.queueOpenPanelAnswer(std::nullopt);  // cancelled
    card->choose();
    EXPECT_TRUE(dialogs.alertsShown().empty());
    EXPECT_EQ(model.text("logoMode"), "zindle");

    dialogs.queueOpenPanelAnswer(std::vector<std::string>{picture("mine.png", {64, 32}, Qt::green)});
    card->chooseButton()->click();
    // The picture is read off the main thread, the button waiting meanwhile.
    EXPECT_TRUE(card->isImporting());
    EXPECT_FALSE(card->chooseButton()->isEnabled());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !card->isImporting(); }));
    EXPECT_TRUE(card->chooseButton()->isEnabled());
    ASSERT_EQ(dialogs.panelsShown().size(), 2u);
    EXPECT_EQ(dialogs.panelsShown()[1].message, "Choose a logo. A PNG with a transparent background looks best.");
    EXPECT_FALSE(dialogs.panelsShown()[1].allowsMultipleSelection);
    const auto& types = dialogs.panelsShown()[1].allowedExtensions;
    EXPECT_EQ(std::vector<std::string>(types.begin(), types.begin() + 3), (std::vector<std::string>{"png", "jpg", "jpeg"}));
    std::vector<std::string> offered = types;
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, platform::Images::readableExtensions()) << "the panel offers exactly what the import reads";
    EXPECT_EQ(model.text("logoMode"), "custom");
    // Qt declares 96 dpi: 64 x 32 pixels are 48 x 24 points, drawn four times larger.
    EXPECT_EQ(QImage(QString::fromStdString(SharedFolder::customLogo())).size(), QSize(192, 96));
    EXPECT_EQ(card->customStatus()->text(), "PNG with transparency works best.");
    ASSERT_TRUE(card->sample()->spec());

    const std::string before = testsupport::readFile(SharedFolder::customLogo());
    testsupport::writeFile(scratch.root() + "/notes.png", "just text");
    dialogs.queueOpenPanelAnswer(std::vector<std::string>{scratch.root() + "/notes.png"});
    card->choose();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !card->isImporting(); }));
    ASSERT_EQ(dialogs.alertsShown().size(), 1u);
    EXPECT_EQ(dialogs.alertsShown()[0].messageText, "That image couldn't be read.");
    EXPECT_TRUE(dialogs.alertsShown()[0].informativeText.empty());
    EXPECT_EQ(testsupport::readFile(SharedFolder::customLogo()), before);
    EXPECT_EQ(model.text("logoMode"), "custom");
}

TEST_F(LogoCardTest, TheSampleDrawsTheLogoInItsCorner) {
    const QUrl logo = QUrl::fromLocalFile(QString::fromStdString(picture("red.png", {40, 20}, Qt::red)));
    // In a 210 x 131 area: logo 26.2 x 13.1 (10 %), 3.67 from the corner's two edges.
    struct Case {
        const char* corner;
        QPoint inside;
        QPoint outside;
    };
    const Case cases[] = {
        {"tl", {6, 6}, {204, 125}},
        {"tr", {203, 6}, {6, 6}},
        {"bl", {6, 124}, {6, 6}},
        {"br", {203, 124}, {6, 124}},
        {"middle", {203, 124}, {6, 6}},  // neither "t…" nor "…l": bottom right
    };
    for (const Case& c : cases) {
        LogoSample sample(NorvaWatermark::Spec{logo, c.corner, 10, 1}, std::nullopt);
        sample.setFixedWidth(210);
        sample.resize(sample.sizeHint().expandedTo(QSize(210, 150)));
        sample.show();
        ASSERT_EQ(sample.area()->size(), QSize(210, 131)) << c.corner;
        const QImage shot = sample.area()->grab().toImage();
        const QColor in = shot.pixelColor(c.inside), out = shot.pixelColor(c.outside);
        EXPECT_GT(in.red(), 200) << c.corner;
        EXPECT_LT(in.green(), 60) << c.corner;
        EXPECT_EQ(out, QColor(128, 128, 128)) << c.corner;
    }
}

TEST_F(LogoCardTest, PictureOfTheCardWithTheUsersLogo) {
    QImage logo(120, 60, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setBrush(QColor(230, 60, 40));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(0, 0, 120, 60));
    painter.end();
    const std::string path = scratch.root() + "/round.png";
    ASSERT_TRUE(logo.save(QString::fromStdString(path)));
    ASSERT_TRUE(importLogo(QUrl::fromLocalFile(QString::fromStdString(path))));
    storeSettings(R"({"logoMode":"custom","logoCorner":"tr","logoSize":14,"logoOpacity":80})");

    auto card = makeCard();
    card->show();
    card->resize(640, card->sizeHint().height());
    QDir().mkpath(QString::fromStdString(testsupport::buildDir() + "/test-pictures"));
    EXPECT_TRUE(card->grab().save(QString::fromStdString(testsupport::buildDir() + "/test-pictures/logo-card.png")));
}

TEST(LogoSampleBox, IsSizedByTheHeightAndNarrowedToFortyPercentOfTheWidth) {
    const NorvaWatermark::Spec spec{{}, "tl", 10, 1};
    struct Case {
        QSizeF logo;
        QRectF box;
    };
    const Case cases[] = {
        {{40, 20}, {3.668, 3.668, 26.2, 13.1}},
        {{400, 20}, {3.668, 3.668, 84, 13.1}},  // 262 wide, narrowed to 0.4 x 210
        {{0, 0}, {3.668, 3.668, 0, 13.1}},
    };
    for (const Case& c : cases) {
        const QRectF box = LogoSample::logoBox({210, 131}, spec, c.logo);
        EXPECT_NEAR(box.x(), c.box.x(), 1e-3);
        EXPECT_NEAR(box.y(), c.box.y(), 1e-3);
        EXPECT_NEAR(box.width(), c.box.width(), 1e-3);
        EXPECT_NEAR(box.height(), c.box.height(), 1e-3);
    }
    const QRectF small = LogoSample::logoBox({100, 62.5}, NorvaWatermark::Spec{{}, "br", 2, 1}, {10, 10});
    EXPECT_NEAR(small.right(), 97, 1e-9) << "margin at least 3";
    EXPECT_NEAR(small.bottom(), 59.5, 1e-9);
}

}  // namespace
