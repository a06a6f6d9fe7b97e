// Option rows: what each kind shows of the stored value, that building and refreshing never write,
// and that each user action writes exactly its one value.
#include "app/settings/views/OptionRow.h"

#include "app/foundation/NorvaSettingsFileText.h"
#include "app/foundation/SettingsModel.h"
#include "app/settings/views/OptionFormat.h"
#include "app/ui/SegmentedControl.h"
#include "app/ui/Switch.h"
#include "app/ui/TenthsSlider.h"
#include "app/ui/ValuePill.h"
#include "platform/core/Log.h"
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/WidgetSettle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using Kind = EffectOption::Kind;

EffectOption sliderOption(const std::string& key, double min, double max, double def, Catalog::OptionMeta meta = {}) {
    if (meta.title.empty()) meta.title = "Speed";
    return {key, Kind::slider(min, max, def), meta};
}

std::vector<EffectOption::Choice> choices(int count) {
    std::vector<EffectOption::Choice> result;
    for (int index = 0; index < count; ++index)
        result.push_back({"v" + std::to_string(index), "Choice " + std::to_string(index), std::nullopt});
    return result;
}

void typeKey(QWidget* widget, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

class OptionRowTest : public ::testing::Test {
protected:
    std::string settingsPath() const { return env.sharedFolder() + "/settings.json"; }

    // A settings file in a hand-written layout, which any rewrite would change.
    void storeRaw(const std::string& json) {
        testsupport::writeFile(settingsPath(), json);
        model = std::make_unique<SettingsModel>();
        model->onChange = [this] { ++onChangeCalls; };
        capture.clear();
    }

    std::unique_ptr<OptionRow> row(EffectOption option) {
        if (!model) storeRaw("{}");
        return std::make_unique<OptionRow>(*model, std::move(option));
    }

    std::vector<std::string> writes() const {
        std::vector<std::string> result;
        for (const auto& message : capture.messages())
            if (message.rfind("helper set ", 0) == 0) result.push_back(message);
        return result;
    }

    testsupport::ScratchEnvironment env;
    platform::LogCapture capture;
    std::unique_ptr<SettingsModel> model;
    int onChangeCalls = 0;
};

TEST_F(OptionRowTest, BuildingAndRefreshingEveryKindLeavesTheFileByteIdentical) {
    const std::string raw =
        "{ \"tintColor\":\"not a colour\",\n  \"speed\": 150, \"on\": true,\n \"msg\": \"hi\", \"face\": \"Gone Family\","
        " \"mode\": \"unknown\", \"big\": 1e300, \"mercuryMergeV3\": true }";
    storeRaw(raw);
    ASSERT_EQ(testsupport::readFile(settingsPath()), raw);  // the migration has nothing to do
    std::vector<std::unique_ptr<OptionRow>> rows;
    rows.push_back(row({"on", Kind::toggle(), {.title = "On"}}));
    rows.push_back(row({"msg", Kind::text("Say", 1), {.title = "Message"}}));
    rows.push_back(row({"msg", Kind::text("Say", 3), {.title = "Message"}}));
    rows.push_back(row({"face", Kind::font("Sans", "msg"), {.title = "Font"}}));
    rows.push_back(row(sliderOption("speed", 0, 100, 50, {.unit = "%"})));
    rows.push_back(row(sliderOption("big", 0, 100, 50)));
    rows.push_back(row({"mode", Kind::segmented(choices(3), "v1"), {.title = "Mode"}}));
    rows.push_back(row({"mode", Kind::segmented(choices(9), "v2"), {.title = "Mode"}}));
    for (auto& each : rows) each->show();
    model->refreshValues();
    model->setValues(model->values());
    for (auto& each : rows) each->refresh();

    EXPECT_EQ(testsupport::readFile(settingsPath()), raw);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(onChangeCalls, 0);
    EXPECT_TRUE(rows[0]->toggle()->isChecked());
    EXPECT_EQ(rows[1]->lineField()->text(), "hi");
    EXPECT_EQ(rows[2]->linesField()->toPlainText(), "hi");
    EXPECT_EQ(rows[3]->fontMenu()->currentData().toString(), "Gone Family");
    EXPECT_EQ(rows[3]->fontSample()->text(), "hi");
    EXPECT_EQ(rows[4]->pill()->text(), "150%");
    EXPECT_EQ(rows[4]->slider()->value(), 100.0);
    EXPECT_EQ(rows[4]->slider()->sliderPosition(), rows[4]->slider()->QSlider::maximum());
    EXPECT_EQ(rows[5]->pill()->text().left(10), "1000000000");
    EXPECT_EQ(rows[5]->pill()->text().size(), 301);
    EXPECT_EQ(rows[5]->slider()->value(), 100.0);
    EXPECT_EQ(rows[6]->segments()->currentTag(), "v1");
    EXPECT_EQ(rows[7]->choiceMenu()->currentData().toString(), "v2");
}

TEST_F(OptionRowTest, OneUserTickOfASliderStoresOneDecimalOnce) {
    storeRaw("{\"speed\": 150}");
    const auto speed = row(sliderOption("speed", 0, 100, 50, {.unit = " fish"}));
    speed->slider()->triggerAction(QAbstractSlider::SliderSingleStepSub);

    EXPECT_EQ(writes(), std::vector<std::string>{"helper set speed=99.9"});
    EXPECT_EQ(model->values().at("speed"), platform::Value(99.9));
    EXPECT_EQ(speed->pill()->text(), "100 fish");
    EXPECT_EQ(onChangeCalls, 0);
}

TEST_F(OptionRowTest, ASliderWithAStepMovesByTheStepAndCutsThePillsFraction) {
    storeRaw("{\"count\": 49.9}");
    const auto count = row(sliderOption("count", 0, 100, 10, {.step = 5.0}));
    EXPECT_EQ(count->pill()->text(), "49");
    count->slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(model->values().at("count"), platform::Value(55.0));
}

TEST_F(OptionRowTest, SliderBoundsAndUnusableRanges) {
    struct Case {
        const char* name;
        EffectOption option;
        const char* stored;
        QString low, high, pill;
        double knob;
        bool enabled;
    };
    const std::vector<Case> cases{
        {"plain bounds", sliderOption("k", 0, 100, 50), "{}", "0", "100", "50", 50, true},
        {"half bound", sliderOption("k", 0.5, 10, 2), "{\"k\": 49.5}", "0.5", "10", "50", 10, true},
        {"labels", sliderOption("k", -5, 5, 0, {.low = "Calm", .high = "Wild"}), "{\"k\": -2.5}", "Calm", "Wild", "-3",
         -2.5, true},
        {"min above max", sliderOption("k", 10, 2, 4), "{\"k\": 40}", "2", "10", "40", 10, false},
        {"wrong type", sliderOption("k", 0, 10, 7), "{\"k\": \"fast\"}", "0", "10", "7", 7, true},
        // Beyond any 64-bit integer, yet exact as a double.
        {"huge bounds", sliderOption("k", -1e22, 1e22, 0), "{\"k\": 1}", "-10000000000000000000000",
         "10000000000000000000000", "1", 0, true},  // the nearest of a million positions
    };
    for (const Case& c : cases) {
        storeRaw(c.stored);
        const auto slider = row(c.option);
        EXPECT_EQ(slider->lowLabel()->text(), c.low) << c.name;
        EXPECT_EQ(slider->highLabel()->text(), c.high) << c.name;
        EXPECT_EQ(slider->pill()->text(), c.pill) << c.name;
        EXPECT_NEAR(slider->slider()->value(), c.knob, std::abs(c.knob) * 1e-6 + 1e-9) << c.name;
        EXPECT_EQ(slider->slider()->isEnabled(), c.enabled) << c.name;
        EXPECT_EQ(slider->lowLabel()->width(), 84) << c.name;
    }
    EXPECT_TRUE(writes().empty());
}

TEST_F(OptionRowTest, ANonFiniteValueShowsTheDefault) {
    storeRaw("{}");
    const auto speed = row(sliderOption("speed", 0, 100, 30));
    model->setValues({{"speed", std::numeric_limits<double>::infinity()}});
    EXPECT_EQ(speed->pill()->text(), "30");
    EXPECT_EQ(speed->slider()->value(), 30.0);
}

TEST_F(OptionRowTest, TheSwitchWritesABooleanAndRefreshesTheMenuBarItem) {
    storeRaw("{\"on\": 1}");
    const auto on = row({"on", Kind::toggle(), {.title = "Glow", .icon = "sparkles"}});
    EXPECT_FALSE(on->toggle()->isChecked());  // a number is not a boolean
    EXPECT_EQ(on->toggle()->text(), "Glow");
    ASSERT_NE(on->badge(), nullptr);
    on->toggle()->click();
    EXPECT_EQ(model->values().at("on"), platform::Value(true));
    EXPECT_EQ(onChangeCalls, 1);
    EXPECT_EQ(writes().size(), 1u);
}

TEST_F(OptionRowTest, AnUnknownSymbolDropsTheBadgeAndHelpShowsUnderTheControls) {
    const auto on = row({"on", Kind::toggle(), {.title = "Glow", .icon = "no.such.symbol", .help = "Shines."}});
    EXPECT_EQ(on->badge(), nullptr);
    ASSERT_NE(on->helpLabel(), nullptr);
    EXPECT_EQ(on->helpLabel()->text(), "Shines.");
}

TEST_F(OptionRowTest, TextFieldsWriteEveryEditAndFollowOutsideChanges) {
    storeRaw("{\"msg\": \"a\"}");
    const auto one = row({"msg", Kind::text("Say", 1), {.title = "Message"}});
    const auto many = row({"msg", Kind::text("Say", 2), {.title = "Message"}});
    EXPECT_EQ(one->linesField(), nullptr);
    EXPECT_EQ(many->lineField(), nullptr);
    EXPECT_EQ(one->lineField()->placeholderText(), "Say");

    one->lineField()->setFocus();
    one->lineField()->end(false);
    typeKey(one->lineField(), Qt::Key_B, "b");
    typeKey(one->lineField(), Qt::Key_C, "c");
    EXPECT_EQ(writes(), (std::vector<std::string>{"helper set msg=ab", "helper set msg=abc"}));
    EXPECT_EQ(many->linesField()->toPlainText(), "abc");  // the other row followed the model

    const int oneLine = many->linesField()->height();
    many->linesField()->moveCursor(QTextCursor::End);
    typeKey(many->linesField(), Qt::Key_Return, "\n");
    typeKey(many->linesField(), Qt::Key_D, "d");
    typeKey(many->linesField(), Qt::Key_Return, "\n");
    typeKey(many->linesField(), Qt::Key_E, "e");
    EXPECT_EQ(model->text("msg"), "abc\nd\ne");
    EXPECT_EQ(one->lineField()->text().toStdString(), model->text("msg"));
    EXPECT_GT(many->linesField()->height(), oneLine);
    const int twoLines = many->linesField()->height();
    typeKey(many->linesField(), Qt::Key_Return, "\n");
    EXPECT_EQ(many->linesField()->height(), twoLines);  // at most `lines` lines high
    EXPECT_EQ(onChangeCalls, 0);
}

TEST_F(OptionRowTest, AGrowingFieldShowsAScrollBarOnlyOnceItsTextPassesItsLines) {
    storeRaw("{\"msg\": \"one line\"}");
    const auto many = row({"msg", Kind::text("Say", 3), {.title = "Message"}});
    many->resize(360, many->sizeHint().height());
    ASSERT_TRUE(testsupport::showAndSettle(*many));
    QPlainTextEdit* field = many->linesField();
    EXPECT_FALSE(field->verticalScrollBar()->isVisible()) << "one line of three";

    for (const char* text : {"one\ntwo", "one\ntwo\nthree"}) {
        model->setText("msg", text);
        testsupport::showAndSettle(*many);
        EXPECT_FALSE(field->verticalScrollBar()->isVisible()) << text;
        EXPECT_EQ(field->verticalScrollBar()->maximum(), 0) << text << ": every line in view";
    }
    model->setText("msg", "one\ntwo\nthree\nfour");
    testsupport::showAndSettle(*many);
    EXPECT_TRUE(field->verticalScrollBar()->isVisible()) << "four lines of three";
}

TEST_F(OptionRowTest, ASwitchTitleTooLongForTheRowIsElidedWithTheWholeTitleAsTooltip) {
    const std::string title = "Let the fish swim all the way round the screen before they turn back home again";
    const auto toggle = row({"swim", Kind::toggle(), {.title = title}});
    for (const int width : {900, 260}) {
        SCOPED_TRACE(width);
        toggle->resize(width, toggle->sizeHint().height());
        ASSERT_TRUE(testsupport::showAndSettle(*toggle));
        const ui::Switch* control = toggle->toggle();
        const bool fits = width == 900;
        EXPECT_EQ(control->shownText().toStdString() == title, fits);
        EXPECT_LE(control->fontMetrics().horizontalAdvance(control->shownText()), control->width());
        EXPECT_EQ(control->toolTip().toStdString(), fits ? "" : title);
    }
}

// A stored text longer than a row shows: the fields show its start and leave the file alone, an
// outside rewrite of its hidden end does not disturb the field, and the user's edit writes what the
// field holds, which that field then keeps whole.
TEST_F(OptionRowTest, AStoredTextLongerThanARowShowsKeepsItsEndUntilTheUserEdits) {
    const std::size_t shown = OptionFormat::kShownTextLength;
    const std::string stored = std::string(shown, 'a') + std::string(shown, 'b');
    storeRaw("{\"msg\": \"" + stored + "\", \"mercuryMergeV3\": true}");
    const std::string raw = testsupport::readFile(settingsPath());
    const auto one = row({"msg", Kind::text("Say", 1), {.title = "Message"}});
    const auto many = row({"msg", Kind::text("Say", 3), {.title = "Message"}});
    EXPECT_EQ(one->lineField()->text().toStdString(), std::string(shown, 'a'));
    EXPECT_EQ(many->linesField()->toPlainText().toStdString(), std::string(shown, 'a'));

    one->lineField()->setCursorPosition(0);
    model->setValues({{"msg", std::string(shown, 'a') + "changed end"}});
    EXPECT_EQ(one->lineField()->cursorPosition(), 0);  // not set anew
    EXPECT_EQ(testsupport::readFile(settingsPath()), raw);
    EXPECT_TRUE(writes().empty());

    one->lineField()->end(false);
    typeKey(one->lineField(), Qt::Key_C, "c");
    EXPECT_EQ(model->text("msg"), std::string(shown, 'a') + "c");
    EXPECT_EQ(one->lineField()->text().toStdString(), model->text("msg"));  // the user's own text stays whole
    EXPECT_EQ(many->linesField()->toPlainText().toStdString(), std::string(shown, 'a'));  // the other shows its start
}

// The fields hold no more than a setting may: the one-line field by its maximum length, the
// growing field by cutting a paste that goes past it.
TEST_F(OptionRowTest, TextFieldsHoldNoMoreThanASettingMay) {
    const int bound = static_cast<int>(NorvaSettingsFile::kTextMaxLength);
    const auto one = row({"msg", Kind::text("Say", 1), {.title = "Message"}});
    const auto many = row({"notes", Kind::text("Say", 3), {.title = "Notes"}});
    EXPECT_EQ(one->lineField()->maxLength(), bound);

    many->linesField()->insertPlainText(QString(bound + 100, 'x'));
    EXPECT_EQ(many->linesField()->toPlainText().size(), bound);
    EXPECT_EQ(model->text("notes"), std::string(static_cast<std::size_t>(bound), 'x'));
    EXPECT_EQ(writes().size(), 1u);  // the cut is no second edit

    // A surrogate pair that would straddle the bound is left out whole.
    many->linesField()->clear();
    many->linesField()->insertPlainText(QString(bound - 1, 'y') + QString::fromUtf8("\xF0\x9F\x90\x9F"));
    EXPECT_EQ(many->linesField()->toPlainText(), QString(bound - 1, 'y'));
    EXPECT_EQ(model->text("notes"), std::string(static_cast<std::size_t>(bound - 1), 'y'));
}

TEST_F(OptionRowTest, SegmentedChoicesShowTheStoredValueOrTheDefaultAndWriteAChoice) {
    storeRaw("{\"mode\": \"v3\"}");
    const auto buttons = row({"mode", Kind::segmented(choices(8), "v0"), {.title = "Mode"}});
    const auto menu = row({"mode", Kind::segmented(choices(9), "v0"), {.title = "Mode"}});
    ASSERT_NE(buttons->segments(), nullptr);
    EXPECT_EQ(buttons->choiceMenu(), nullptr);
    ASSERT_NE(menu->choiceMenu(), nullptr);
    EXPECT_EQ(menu->segments(), nullptr);
    EXPECT_EQ(buttons->segments()->currentTag(), "v3");
    EXPECT_EQ(menu->choiceMenu()->count(), 9);

    buttons->segments()->button(5)->click();
    EXPECT_EQ(model->text("mode"), "v5");
    EXPECT_EQ(menu->choiceMenu()->currentData().toString(), "v5");
    EXPECT_EQ(writes(), std::vector<std::string>{"helper set mode=v5"});

    model->setValues({{"mode", "gone"}});
    EXPECT_EQ(buttons->segments()->currentTag(), "v0");
    EXPECT_EQ(menu->choiceMenu()->currentData().toString(), "v0");
    EXPECT_EQ(onChangeCalls, 0);
}

TEST_F(OptionRowTest, TheFontMenuWritesTheChosenFamilyAndTheSampleUsesIt) {
    storeRaw("{\"words\": \"  Hello  |world\"}");
    const auto face = row({"face", Kind::font("Missing Default", "words"), {.title = "Font"}});
    QComboBox* menu = face->fontMenu();
    EXPECT_EQ(menu->itemData(0).toString(), "Missing Default");  // not installed: first of its section
    EXPECT_EQ(menu->currentIndex(), 0);
    EXPECT_EQ(face->fontSample()->text(), "Hello");
    EXPECT_EQ(face->fontSample()->font().pixelSize(), 24);
    ASSERT_GT(menu->count(), 1);
    const QString chosen = menu->itemData(1).toString();
    emit menu->activated(1);
    EXPECT_EQ(model->text("face"), chosen.toStdString());
    EXPECT_EQ(menu->currentData().toString(), chosen);
    EXPECT_EQ(face->fontSample()->font().family(), chosen);
    EXPECT_EQ(onChangeCalls, 0);
}

}  // namespace

namespace {

// One row of every kind, drawn for a reader to look at.
TEST_F(OptionRowTest, RendersARowOfEveryKind) {
    storeRaw("{\"speed\": 150, \"glow\": true, \"words\": \"Back soon|later\", \"shape\": \"b\"}");
    QWidget page;
    page.setAutoFillBackground(true);
    auto* stack = new QVBoxLayout(&page);
    stack->setSpacing(16);
    stack->addWidget(new OptionRow(*model, {"glow", Kind::toggle(), {.title = "Glow", .icon = "sparkles",
                                                                    .help = "Adds a soft light around each shape."}}));
    stack->addWidget(new OptionRow(*model, sliderOption("speed", 0, 100, 50, {.icon = "hare", .low = "Slow",
                                                                              .high = "Fast", .unit = "%"})));
    stack->addWidget(new OptionRow(*model, sliderOption("count", 0.5, 12, 4, {.title = "Fish", .unit = " fish",
                                                                              .step = 1.0})));
    stack->addWidget(new OptionRow(*model, {"words", Kind::text("Your message", 1), {.title = "Message"}}));
    stack->addWidget(new OptionRow(*model, {"words", Kind::text("Your messages", 3), {.title = "Messages"}}));
    stack->addWidget(new OptionRow(*model, {"swim", Kind::toggle(),
                                            {.title = "Let the fish swim all the way round the screen before they "
                                                      "turn back home again"}}));
    stack->addWidget(new OptionRow(*model, {"face", Kind::font("", "words"), {.title = "Font"}}));
    stack->addWidget(new OptionRow(*model, {"shape", Kind::segmented({{"a", "Round", "circle.circle"}, {"b", "Square"}},
                                                                     "a"), {.title = "Shape"}}));
    stack->addStretch(1);
    page.resize(460, 640);
    testsupport::showAndSettle(page);
    const QString folder = QString::fromStdString(testsupport::buildDir() + "/test-pictures");
    QDir().mkpath(folder);
    EXPECT_TRUE(page.grab().save(folder + "/option-rows.png"));
    EXPECT_TRUE(writes().empty());
}

}  // namespace
