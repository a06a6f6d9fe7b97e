// The General page: controls show the stored values and write only on a user's change, "Reset to
// Neutral" and its four keys, the app switches in the installer's defaults, the buttons' actions and
// the embedded boxes. Renders the page for a reader.
#include "app/settings/views/GeneralPage.h"

#include "app/settings/views/AppBox.h"
#include "app/settings/views/DesktopPictureBox.h"
#include "app/settings/views/MenuBarBox.h"
#include "app/settings/views/PageHeader.h"
#include "app/settings/views/ScreenLookBox.h"
#include "app/settings/views/ScreenSaverBox.h"
#include "app/settings/views/DesktopCard.h"
#include "app/settings/views/Footnote.h"
#include "app/settings/views/LogoCard.h"
#include "app/settings/views/SnapshotSettings.h"
#include "app/settings/views/SystemReads.h"

#include "app/foundation/NorvaSettingsFile.h"
#include "app/foundation/SettingsModel.h"
#include "app/system/InstallerLoginItem.h"
#include "app/system/InstallerTestMode.h"
#include "app/system/LaunchPrompt.h"
#include "app/system/views/GlobalStartSettings.h"
#include "app/system/views/SaverChoiceView.h"
#include "app/ui/IconLabel.h"
#include "app/ui/Switch.h"
#include "app/ui/TenthsSlider.h"
#include "app/ui/ValuePill.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/gui/CaptureAccess.h"
#include "platform/gui/Workspace.h"
#include "platform/symbols/Symbols.h"
#include "platform/system/ScriptedDialogs.h"
#include "shared/SharedFolder.h"
#include "tests/support/ScratchEnvironment.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

class GeneralPageTest : public ::testing::Test {
protected:
    GeneralPageTest() {
        Installer::rereadTestHome();
        model.onChange = [this] { ++onChangeCalls; };
    }
    ~GeneralPageTest() override { Installer::rereadTestHome(); }

    std::unique_ptr<GeneralPage> makePage(const std::string& settings,
                                          std::optional<SystemReads> reads = std::nullopt) {
        testsupport::writeFile(SharedFolder::settingsFile(), settings);
        model.refreshValues();
        auto page = std::make_unique<GeneralPage>(model, [this] { journal.push_back("start"); },
                                                  [this] { journal.push_back("setup"); }, std::move(reads));
        page->resize(660, 2400);
        page->show();
        capture.clear();
        return page;
    }

    std::string settingsFile() const { return testsupport::readFile(SharedFolder::settingsFile()); }

    // The settings-file writes logged since the page was made.
    std::vector<std::string> writes() const {
        std::vector<std::string> result;
        for (const auto& message : capture.messages())
            if (message.rfind("helper set ", 0) == 0 || message.rfind("helper reset ", 0) == 0)
                result.push_back(message);
        return result;
    }

    testsupport::ScratchEnvironment scratch;
    platform::Env::ScopedOverride testHome{"LUMORA_TEST_HOME", scratch.root() + "/test-home"};
    platform::CaptureAccess::ScopedAnswer recording{true};
    platform::LogCapture capture;
    SettingsModel model;
    int onChangeCalls = 0;
    std::vector<std::string> journal;
};

TEST_F(GeneralPageTest, ControlsShowTheStoredLookAndShowingWritesNothing) {
    struct Case {
        const char* settings;
        const char* dimPill;
        double dimSlider;
        bool tint;
        const char* strengthPill;
        QColor colour;
        bool resetEnabled;
        bool generic;
    };
    const QColor warm = QColor::fromRgbF(1.0, 0.8, 0.5);
    const Case cases[] = {
        {R"({})", "0%", 0, false, "30%", warm, false, false},
        // Colour and strength stored alone leave nothing to reset.
        {R"({"dim":0,"tintColor":"#102030","tintStrength":80})", "0%", 0, false, "80%", QColor(0x10, 0x20, 0x30),
         false, false},
        {R"({"dim":0.1})", "0%", 0.1, false, "30%", warm, true, false},
        {R"({"dim":12.46,"genericDesktop":true})", "12%", 12.5, false, "30%", warm, true, true},
        {R"({"dim":12.5,"tintEnabled":true,"tintColor":"red","tintStrength":150})", "13%", 12.5, true, "150%", warm,
         true, false},
        {R"({"tintEnabled":true,"tintStrength":-0.5})", "0%", 0, true, "-1%", warm, true, false},
        {R"({"dim":"40","tintEnabled":1,"genericDesktop":"yes"})", "0%", 0, false, "30%", warm, false, false},
    };
    for (const Case& c : cases) {
        auto page = makePage(c.settings);
        EXPECT_EQ(page->screenLook()->dimPill()->text(), c.dimPill) << c.settings;
        EXPECT_NEAR(page->screenLook()->dimSlider()->value(), c.dimSlider, 1e-9) << c.settings;
        EXPECT_EQ(page->screenLook()->tintSwitch()->isChecked(), c.tint) << c.settings;
        EXPECT_EQ(page->screenLook()->tintColourRow()->isVisible(), c.tint) << c.settings;
        EXPECT_EQ(page->screenLook()->tintStrengthRow()->isVisible(), c.tint) << c.settings;
        EXPECT_EQ(page->screenLook()->tintStrengthPill()->text(), c.strengthPill) << c.settings;
        EXPECT_EQ(page->screenLook()->shownTintColour().rgb(), c.colour.rgb()) << c.settings;
        EXPECT_EQ(page->screenLook()->resetButton()->isEnabled(), c.resetEnabled) << c.settings;
        EXPECT_EQ(page->desktopPicture()->genericCard()->isSelected(), c.generic) << c.settings;
        EXPECT_EQ(page->desktopPicture()->realCard()->isSelected(), !c.generic) << c.settings;
        page->refresh();
        EXPECT_EQ(settingsFile(), c.settings) << "showing and refreshing write nothing";
        EXPECT_TRUE(writes().empty()) << c.settings;
    }
    EXPECT_EQ(onChangeCalls, 0);
}

TEST_F(GeneralPageTest, UserChangesWriteTheirKeyOnce) {
    auto page = makePage(R"({"dim":12.46})");

    emit page->screenLook()->dimSlider()->userValueChanged(30.27);
    EXPECT_EQ(writes(), std::vector<std::string>{"helper set dim=30.3"});
    EXPECT_EQ(page->screenLook()->dimPill()->text(), "30%");

    // A movement to almost nothing stores 0 and leaves nothing to reset while the tint is off.
    emit page->screenLook()->dimSlider()->userValueChanged(0.04);
    EXPECT_EQ(model.values().at("dim"), platform::Value(0.0));
    EXPECT_FALSE(page->screenLook()->resetButton()->isEnabled());

    page->screenLook()->tintSwitch()->click();
    EXPECT_TRUE(page->screenLook()->tintColourRow()->isVisible());
    emit page->screenLook()->tintStrengthSlider()->userValueChanged(55.55);
    page->screenLook()->pickTintColour(QColor(0x12, 0xab, 0xef));
    EXPECT_EQ(page->screenLook()->shownTintColour(), QColor(0x12, 0xab, 0xef));

    // Off hides the colour and strength rows and keeps their keys.
    page->screenLook()->tintSwitch()->click();
    EXPECT_FALSE(page->screenLook()->tintColourRow()->isVisible());
    EXPECT_FALSE(page->screenLook()->tintStrengthRow()->isVisible());
    EXPECT_EQ(NorvaSettingsFile::read(), (platform::Dictionary{{"dim", 0.0},
                                                               {"tintColor", std::string("#12ABEF")},
                                                               {"tintEnabled", false},
                                                               {"tintStrength", 55.6}}));
    page->screenLook()->tintSwitch()->click();
    EXPECT_EQ(page->screenLook()->tintStrengthPill()->text(), "56%");
    EXPECT_EQ(onChangeCalls, 3) << "the tint switch's three flips; numbers and the colour do not";
}

TEST_F(GeneralPageTest, CardsWriteTheirValueEvenWhenAlreadySelected) {
    auto page = makePage(R"({})");
    page->desktopPicture()->realCard()->click();
    page->desktopPicture()->genericCard()->click();
    page->desktopPicture()->genericCard()->click();
    EXPECT_EQ(writes(), (std::vector<std::string>{"helper set genericDesktop=false", "helper set genericDesktop=true",
                                                  "helper set genericDesktop=true"}));
    EXPECT_EQ(onChangeCalls, 3);
    EXPECT_TRUE(page->desktopPicture()->genericCard()->isSelected());
    EXPECT_FALSE(page->desktopPicture()->realCard()->isSelected());
}

TEST_F(GeneralPageTest, ResetToNeutralRemovesExactlyTheLookKeysInOneWrite) {
    auto page = makePage(
        R"({"dim":40,"genericDesktop":true,"logoMode":"zindle","tintColor":"#00FF00","tintEnabled":true,"tintStrength":70})");
    ASSERT_TRUE(page->screenLook()->resetButton()->isEnabled());
    page->screenLook()->resetButton()->click();

    EXPECT_EQ(writes(), std::vector<std::string>{"helper reset dim,tintEnabled,tintColor,tintStrength"});
    EXPECT_EQ(NorvaSettingsFile::read(),
              (platform::Dictionary{{"genericDesktop", true}, {"logoMode", std::string("zindle")}}));
    EXPECT_EQ(onChangeCalls, 0);
    EXPECT_EQ(page->screenLook()->dimPill()->text(), "0%");
    EXPECT_FALSE(page->screenLook()->tintSwitch()->isChecked());
    EXPECT_EQ(page->screenLook()->tintStrengthPill()->text(), "30%");
    EXPECT_EQ(page->screenLook()->shownTintColour().rgb(), QColor::fromRgbF(1.0, 0.8, 0.5).rgb());
    EXPECT_FALSE(page->screenLook()->resetButton()->isEnabled());
}

TEST_F(GeneralPageTest, AppSwitchesFollowTheInstallerDefaults) {
    LaunchPrompt::setEnabled(true);
    LaunchPrompt::setConfirmOnUse(false);
    Installer::setOpensAtLogin(false);
    auto page = makePage(R"({})");
    EXPECT_TRUE(page->app()->promptSwitch()->isChecked()) << "the switch shows the offer's setting only";
    EXPECT_FALSE(page->app()->loginSwitch()->isChecked());
    EXPECT_TRUE(page->menuBar()->menuBarSwitch()->isChecked());

    int notices = 0;
    QObject::connect(&model, &SettingsModel::objectWillChange, [&notices] { ++notices; });
    page->app()->promptSwitch()->click();
    EXPECT_FALSE(LaunchPrompt::enabled());
    EXPECT_FALSE(LaunchPrompt::confirmOnUse());
    page->app()->promptSwitch()->click();
    EXPECT_TRUE(LaunchPrompt::enabled());
    EXPECT_TRUE(LaunchPrompt::confirmOnUse());
    page->app()->loginSwitch()->click();
    EXPECT_TRUE(Installer::opensAtLogin());
    EXPECT_TRUE(page->app()->loginSwitch()->isChecked());
    EXPECT_EQ(notices, 3);

    page->menuBar()->menuBarSwitch()->click();
    EXPECT_FALSE(model.showsMenuBarIcon());
    EXPECT_FALSE(page->menuBar()->menuBarSwitch()->isChecked());
    EXPECT_EQ(onChangeCalls, 1);
    EXPECT_TRUE(writes().empty()) << "none of these touch the settings file";
}

TEST_F(GeneralPageTest, ButtonsRunTheirActions) {
    std::vector<QUrl> opened;
    platform::Workspace::ScopedOpener opener([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    auto page = makePage(R"({})");
    page->screenSaver()->startButton()->click();
    page->app()->setupButton()->click();
    page->screenSaver()->openSettingsButton()->click();
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "setup"}));
    EXPECT_TRUE(opened.empty()) << "System Settings panes do not exist here: nothing is handed over";
    EXPECT_TRUE(capture.contains(
        "open x-apple.systempreferences:com.apple.Wallpaper-Settings.extension -> no System Settings pane here"));

    // Uninstall asks first; the unanswered alert closes with "Cancel" and nothing is removed.
    platform::ScriptedDialogs dialogs;
    platform::Dialogs::ScopedOverride scripted(dialogs);
    page->app()->uninstallButton()->click();
    ASSERT_EQ(dialogs.alertsShown().size(), 1u);
    EXPECT_EQ(dialogs.alertsShown()[0].messageText, "Uninstall Lumora?");

    GeneralPage withoutSetup(model, {}, {});
    withoutSetup.app()->setupButton()->click();
    withoutSetup.screenSaver()->startButton()->click();
    EXPECT_EQ(opened, std::vector<QUrl>{QUrl("norvasavers://setup")});
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(GeneralPageTest, TheRecordingRowFollowsTheCheckAtTheNextRender) {
    auto page = makePage(R"({})");
    EXPECT_EQ(page->screenSaver()->recordingStatus()->symbol(), "checkmark.seal.fill");
    EXPECT_EQ(page->screenSaver()->recordingStatus()->symbolColorRole(), ui::ColorRole::green);
    EXPECT_EQ(page->screenSaver()->recordingStatus()->colorRole(), ui::ColorRole::secondary) << "the text";
    EXPECT_EQ(page->screenSaver()->recordingStatus()->text(),
              "Screen Recording permission granted: effects can use your real desktop.");
    {
        platform::CaptureAccess::ScopedAnswer revoked(false);
        EXPECT_EQ(page->screenSaver()->recordingStatus()->symbol(), "checkmark.seal.fill") << "no timer";
        model.setText("effect", "shuffle");
        EXPECT_EQ(page->screenSaver()->recordingStatus()->symbol(), "exclamationmark.triangle.fill");
        EXPECT_EQ(page->screenSaver()->recordingStatus()->symbolColorRole(), ui::ColorRole::orange);
        EXPECT_EQ(page->screenSaver()->recordingStatus()->colorRole(), ui::ColorRole::secondary) << "the text";
        EXPECT_EQ(page->screenSaver()->recordingStatus()->text(),
                  "No Screen Recording permission: effects fall back to your wallpaper.");
    }
}

// System state that answers like the real one and notes each read.
struct JournallingSystem {
    std::vector<std::string> reads;
    SystemReads answers() {
        auto noting = [this](const char* name, bool answer) {
            return [this, name, answer] {
                reads.push_back(name);
                return answer;
            };
        };
        return {noting("login", false), noting("offer", true), noting("menu bar", true), noting("capture", true)};
    }
};

TEST_F(GeneralPageTest, AChangeReadsOnlyTheSystemStateOfTheBoxItFeeds) {
    JournallingSystem system;
    auto page = makePage(R"({"logoMode":"zindle"})", system.answers());
    EXPECT_EQ(system.reads, (std::vector<std::string>{"menu bar", "capture", "login", "offer"}))
        << "all of it when the page is built";
    EXPECT_EQ(page->screenSaver()->recordingStatus()->symbol(), "checkmark.seal.fill");
    EXPECT_FALSE(page->app()->loginSwitch()->isChecked());

    struct Case {
        const char* change;
        std::function<void()> act;
        std::vector<std::string> reads;
    };
    const Case cases[] = {
        {"a dim tick", [&] { page->screenLook()->dimSlider()->triggerAction(QAbstractSlider::SliderSingleStepAdd); }, {}},
        {"a tint strength tick", [&] { emit page->screenLook()->tintStrengthSlider()->userValueChanged(41); }, {}},
        {"a logo size tick", [&] { emit page->logoCard()->sizeSlider()->userValueChanged(9); }, {}},
        {"the generic card", [&] { page->desktopPicture()->genericCard()->click(); }, {}},
        {"an option of an effect", [&] { model.setDouble("marblesCount", 7); }, {}},
        {"the chosen effect", [&] { model.choose("shuffle"); }, {"capture"}},
        {"the menu-bar switch", [&] { page->menuBar()->menuBarSwitch()->click(); }, {"menu bar"}},
        {"the login switch", [&] { page->app()->loginSwitch()->click(); }, {"login", "offer"}},
        {"the page coming on screen again",
         [&] {
             page->hide();
             page->show();
         },
         {"menu bar", "capture", "login", "offer"}},
    };
    for (const Case& c : cases) {
        system.reads.clear();
        c.act();
        EXPECT_EQ(system.reads, c.reads) << c.change;
    }
    EXPECT_EQ(page->screenLook()->dimPill()->text(), "0%") << "the tick itself shows";
    EXPECT_NEAR(model.doubleValue("dim", -1), 0.1, 1e-9);
    EXPECT_EQ(page->screenLook()->tintStrengthPill()->text(), "41%");
    EXPECT_EQ(page->logoCard()->sizePill()->text(), "9%");
    EXPECT_TRUE(page->desktopPicture()->genericCard()->isSelected());
    EXPECT_EQ(page->screenSaver()->effectName()->text(), "Shuffle all");
}

TEST_F(GeneralPageTest, TheEmbeddedBoxesAndTextsArePresent) {
    auto page = makePage(R"({})");
    for (QWidget* embedded : std::initializer_list<QWidget*>{page->logoCard(), page->snapshotSettings(),
                                                             page->startSettings(), page->screenSaver()->saverChoice()}) {
        ASSERT_NE(embedded, nullptr);
        EXPECT_TRUE(page->isAncestorOf(embedded));
        EXPECT_TRUE(embedded->isVisible());
    }
    EXPECT_NE(page->findChild<Footnote*>(), nullptr);
    EXPECT_EQ(page->screenSaver()->effectName()->text(), "Shuffle all");
    EXPECT_EQ(page->app()->diagnosticsButton()->toolTip(),
              "Copies a plain-text report (displays, snapshots, permissions, versions, recent log) to paste into a "
              "message");
    for (const char* text : {"Run Setup Again…", "Copy Diagnostics", "Uninstall…", "Start Screen Saver",
                             "Open Screen Saver Settings…", "Reset to Neutral"}) {
        bool found = false;
        for (QPushButton* button : page->findChildren<QPushButton*>()) found |= button->text() == QString(text);
        EXPECT_TRUE(found) << text;
    }
}

// Where a title's symbol and its text are inked, as a reader sees them.
struct TitleInk {
    QRect symbol;
    QRect text;
};

TitleInk inkOf(ui::IconLabel& title) {
    const QImage image = title.grab().toImage();
    const QColor background = image.pixelColor(image.width() - 1, image.height() - 1);
    const int textLeft = title.findChild<QLabel*>()->x();
    TitleInk ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int difference = std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                                   std::abs(c.blue() - background.blue());
            if (difference < 96) continue;
            (x < textLeft ? ink.symbol : ink.text) |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The General page's title and an effect page's carry their symbols alike: at the title's size,
// centred on the title's line.
TEST_F(GeneralPageTest, TheTitleSymbolIsAsLargeAsTheTitleAndCentredOnIt) {
    auto page = makePage(R"({})");
    PageHeader header(new QLabel("hero"), "Fish", "fish", true, {});
    header.resize(720, 260);
    header.show();
    auto titleOf = [](const QWidget& parent, const QString& text) -> ui::IconLabel* {
        for (ui::IconLabel* label : parent.findChildren<ui::IconLabel*>())
            if (label->text() == text) return label;
        return nullptr;
    };
    struct Case {
        const char* what;
        ui::IconLabel* title;
    };
    const Case cases[] = {{"General page", titleOf(*page, "General")}, {"effect page", titleOf(header, "Fish")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.title, nullptr);
        const TitleInk ink = inkOf(*c.title);
        ASSERT_FALSE(ink.symbol.isEmpty());
        ASSERT_FALSE(ink.text.isEmpty());
        // A symbol is as tall or as wide as the title's letters are tall.
        EXPECT_GE(std::max(ink.symbol.width(), ink.symbol.height()), ink.text.height());
        EXPECT_NEAR(ink.symbol.center().y(), ink.text.center().y(), 2);
    }
}

TEST_F(GeneralPageTest, TheGenericPictureIsLoadedWhenThePageComesOnScreenUntilOneIsFound) {
    auto page = makePage(R"({})");
    // The middle of the generic card's picture, which is 110 pixels high under a 10-pixel inset.
    auto pictureMiddle = [&page] {
        DesktopCard* card = page->desktopPicture()->genericCard();
        return card->grab().toImage().pixelColor(card->width() / 2, 10 + 55);
    };
    EXPECT_EQ(pictureMiddle(), QColor(Qt::gray)) << "no saver installed";
    page->desktopPicture()->genericCard()->click();
    EXPECT_TRUE(model.boolValue("genericDesktop")) << "choosing the generic picture works without a saver";

    const std::string resources = scratch.home() + "/Library/Screen Savers/Lumora.saver/Contents/Resources";
    QDir().mkpath(QString::fromStdString(resources));
    QImage cyan(320, 200, QImage::Format_RGB32);
    cyan.fill(QColor(0, 160, 160));
    ASSERT_TRUE(cyan.save(QString::fromStdString(resources + "/generic-desktop.jpg")));
    EXPECT_EQ(pictureMiddle(), QColor(Qt::gray)) << "read only when the page comes on screen";

    page->hide();
    page->show();
    const QColor shown = pictureMiddle();
    EXPECT_LT(shown.red(), 20);
    EXPECT_GT(shown.green(), 140);
}

TEST(GeneralPageSymbolsTest, EverySymbolOfThePageIsDrawable) {
    for (const char* name : {"gearshape", "photo.on.rectangle", "macwindow.on.rectangle", "circle.lefthalf.filled",
                             "moon.fill", "paintpalette", "menubar.rectangle", "display", "play.fill", "gear",
                             "checkmark.seal.fill", "exclamationmark.triangle.fill", "app.badge", "wand.and.stars",
                             "stethoscope", "trash"})
        EXPECT_TRUE(platform::Symbols::has(name)) << name;
}

TEST(GeneralPageVersionTest, TheVersionLineTakesTextsOnly) {
    struct Case {
        std::optional<platform::PlistNode> version, build;
        const char* line;
    };
    const Case cases[] = {
        {"2.4", "311", "Lumora 2.4 (build 311)"},
        {std::nullopt, "311", "Lumora  (build 311)"},
        {"2.4", std::nullopt, "Lumora 2.4 (build ?)"},
        {platform::PlistNode(2), platform::PlistNode(311), "Lumora  (build ?)"},
    };
    for (const Case& c : cases) {
        platform::PlistDict info;
        if (c.version) info.set("CFBundleShortVersionString", *c.version);
        if (c.build) info.set("CFBundleVersion", *c.build);
        EXPECT_EQ(AppBox::versionLine(info), c.line);
    }
}

TEST_F(GeneralPageTest, RendersThePageForAReader) {
    auto page = makePage(R"({"dim":25,"tintEnabled":true,"tintColor":"#3366FF","tintStrength":40})");
    page->resize(660, page->sizeHint().height());
    const QString folder = QString::fromStdString(testsupport::buildDir() + "/test-pictures");
    QDir().mkpath(folder);
    const QImage picture = page->grab().toImage();
    EXPECT_TRUE(picture.save(folder + "/general-page.png"));
    EXPECT_GT(picture.height(), 1500);
}

}  // namespace
