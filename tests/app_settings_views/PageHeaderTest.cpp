#include "app/settings/views/PageHeader.h"
#include "app/settings/views/SystemSaverBanner.h"

#include "app/system/LaunchPrompt.h"
#include "app/ui/IconLabel.h"
#include "platform/gui/AppState.h"
#include "platform/symbols/Symbols.h"
#include "tests/app_system/SaverChoiceFixture.h"
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/WidgetSettle.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>

using Installer::Selection;

namespace {

const std::string kMessageB = "Lumora isn\u2019t your Mac\u2019s screen saver yet.";
const std::string kMessageAurora =
    "Your Mac\u2019s screen saver is \u201c" "Aurora\u201d, so these effects won\u2019t start by themselves.";

// What the header shows, as a reader would list it.
struct Shown {
    std::string banner;        // the banner's message; empty when no banner shows
    std::string bannerButton;  // its button's title
    bool current = false;      // "Current screen saver"
    bool use = false;          // "Use This Screensaver"
    bool preview = false;
    bool start = false;        // "Start Saver"
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* out) {
    *out << "{banner \"" << s.banner << "\" button \"" << s.bannerButton << "\" current " << s.current << " use "
         << s.use << " preview " << s.preview << " start " << s.start << "}";
}

class PageHeaderTest : public choicetests::SaverChoiceFixture {
protected:
    PageHeaderTest() { LaunchPrompt::setConfirmOnUse(true); }

    std::unique_ptr<PageHeader> makeHeader(bool active) {
        PageHeader::Actions actions{[this] { journal.push_back("use"); }, [this] { journal.push_back("start"); },
                                    [this] { journal.push_back("preview"); }};
        auto header = std::make_unique<PageHeader>(new QLabel("hero"), "Fish", "fish", active, std::move(actions));
        header->resize(720, 260);
        return header;
    }

    static Shown shown(const PageHeader& header) {
        auto visible = [&](const QWidget* widget) { return widget->isVisibleTo(&header); };
        Shown s;
        if (visible(header.banner())) {
            s.banner = header.banner()->messageText().toStdString();
            s.bannerButton = header.banner()->button()->text().toStdString();
        }
        s.current = visible(header.currentLabel()) && header.currentLabel()->text() == "Current screen saver";
        s.use = visible(header.useButton()) && header.useButton()->text() == "Use This Screensaver";
        s.preview = visible(header.previewButton()) && header.previewButton()->text() == "Preview";
        s.start = visible(header.startButton()) && header.startButton()->text() == "Start Saver";
        return s;
    }

    std::vector<std::string> journal;
};

}  // namespace

TEST_F(PageHeaderTest, EachChoiceAndActiveStateShowsItsElements) {
    struct Case {
        const char* what;
        std::function<void()> choose;
        bool active;
        Shown expected;
    };
    const Shown chosenAndOurs{"", "", true, false, true, true};
    const Shown offerUse{"", "", false, true, true, false};
    const std::vector<Case> cases = {
        {"ours, chosen", [&] { chooseOurs(); }, true, chosenAndOurs},
        {"ours, not chosen", [&] { chooseOurs(); }, false, offerUse},
        {"another saver, chosen", [&] { chooseOther("Aurora"); }, true, {kMessageAurora, "Use Lumora", false, true, true, false}},
        {"another saver, not chosen", [&] { chooseOther("Aurora"); }, false, {kMessageAurora, "Use Lumora", false, true, true, false}},
        {"the default", [&] { chooseDefault(); }, true, {kMessageB, "Use Lumora", false, true, true, false}},
        {"a stale entry",
         [&] { choose(testsupport::saverChoice("file:///Library/Screen%20Savers/Norva%20Savers.saver")); }, true,
         {kMessageB, "Use Lumora", false, true, true, false}},
        {"an unreadable store", [&] { testsupport::writeFile(Installer::wallpaperStore(), "garbage"); }, true, offerUse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.choose();
        const auto header = makeHeader(c.active);
        EXPECT_EQ(shown(*header), c.expected);
    }
}

TEST_F(PageHeaderTest, CurrentScreenSaverShowsWholeOnOneLine) {
    chooseOurs();
    const auto header = makeHeader(true);
    ASSERT_TRUE(testsupport::showAndSettle(*header));
    QLabel* text = nullptr;
    for (auto* label : header->currentLabel()->findChildren<QLabel*>())
        if (label->text() == "Current screen saver") text = label;
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(testsupport::showsWholeText(*text)) << text->width() << "x" << text->height();
    EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(text->text()));

    const QString folder = QString::fromStdString(testsupport::buildDir() + "/test-pictures");
    QDir().mkpath(folder);
    EXPECT_TRUE(header->grab().save(folder + "/page-header-current.png"));
}

TEST_F(PageHeaderTest, UseThisScreensaverCarriesTheCheckmark) {
    chooseOther("Aurora");
    const auto header = makeHeader(false);
    ASSERT_TRUE(platform::Symbols::has("checkmark"));
    EXPECT_FALSE(header->useButton()->icon().isNull());
}

TEST_F(PageHeaderTest, ButtonsCallTheirActionsAndCarryTheirTooltips) {
    chooseOurs();
    const auto header = makeHeader(true);
    header->previewButton()->click();
    header->startButton()->click();
    EXPECT_EQ(journal, (std::vector<std::string>{"preview", "start"}));
    EXPECT_EQ(header->previewButton()->toolTip().toStdString(),
              "Run it full screen without changing your choice. Any key or mouse movement ends it.");
    EXPECT_EQ(header->startButton()->toolTip().toStdString(), "Start the real screen saver now");
}

TEST_F(PageHeaderTest, UseChoosesTheItemThenConfirmsTheSwitchFromAnotherSaver) {
    chooseOther("Aurora");
    const auto header = makeHeader(false);
    dialogs.queueAlertAnswer({0, false});
    header->useButton()->click();

    EXPECT_EQ(journal, std::vector<std::string>{"use"});
    ASSERT_EQ(dialogs.alertsShown().size(), 1u);
    EXPECT_EQ(dialogs.alertsShown()[0].messageText, "Aurora is your current screen saver.");
    EXPECT_EQ(shown(*header).bannerButton, "Switching\u2026");
    EXPECT_FALSE(header->banner()->button()->isEnabled());

    finishSwitches();
    header->setActive(true);  // the page follows the stored choice
    EXPECT_EQ(shown(*header), (Shown{"", "", true, false, true, true}));
}

TEST_F(PageHeaderTest, UseAsksNothingWhenTheSystemAlreadyRunsOurSaver) {
    chooseOurs();
    const auto header = makeHeader(false);
    header->useButton()->click();
    EXPECT_EQ(journal, std::vector<std::string>{"use"});
    EXPECT_TRUE(dialogs.alertsShown().empty());
    EXPECT_FALSE(header->choice().working());
}

TEST_F(PageHeaderTest, TheBannerButtonSwitchesWithoutAskingAndIsDisabledWhileSwitching) {
    chooseOther("Aurora");
    const auto header = makeHeader(true);
    header->banner()->button()->click();
    EXPECT_TRUE(dialogs.alertsShown().empty());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(shown(*header), (Shown{kMessageAurora, "Switching\u2026", false, true, true, false}));
    EXPECT_FALSE(header->banner()->button()->isEnabled());

    finishSwitches();
    EXPECT_EQ(shown(*header), (Shown{"", "", true, false, true, true}));
}

TEST_F(PageHeaderTest, AFailedSwitchKeepsTheBannerAndEnablesItsButtonAgain) {
    chooseOther("Aurora");
    const auto header = makeHeader(false);
    header->choice().use(false);  // another saver is left alone: the switch fails
    finishSwitches();
    EXPECT_EQ(shown(*header), (Shown{kMessageAurora, "Use Lumora", false, true, true, false}));
    EXPECT_TRUE(header->banner()->button()->isEnabled());
}

TEST_F(PageHeaderTest, TheChoiceRefreshesWhileTheHeaderIsShownEvenWithoutABanner) {
    chooseOurs();
    const auto header = makeHeader(true);
    header->show();
    chooseOther("Aurora");
    clock.advance(SaverChoiceModel::refreshInterval);
    EXPECT_EQ(shown(*header).banner, kMessageAurora);

    header->hide();
    chooseOurs();
    clock.advance(10);
    emit platform::AppState::shared().becameActive();
    EXPECT_EQ(header->choice().selection(), Selection::other("Aurora"));

    header->show();
    EXPECT_EQ(header->choice().selection(), Selection::ours());
}
