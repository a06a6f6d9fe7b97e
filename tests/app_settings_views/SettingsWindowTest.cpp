#include "app/settings/views/SettingsView.h"
#include "app/settings/views/SettingsWindowController.h"
#include "app/settings/views/Sidebar.h"
#include "app/settings/views/SidebarRows.h"
#include "app/settings/views/WindowFrameAutosave.h"

#include "app/settings/views/EffectPage.h"
#include "app/settings/views/Footnote.h"
#include "app/settings/views/GeneralPage.h"
#include "app/settings/views/ShufflePage.h"

#include "app/foundation/SettingsModel.h"
#include "app/ui/IconLabel.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Paths.h"
#include "platform/gui/AppState.h"
#include "platform/system/ScriptedDialogs.h"
#include "shared/SharedFolder.h"
#include "tests/support/AppEnvironment.h"
#include "tests/support/ChildTest.h"
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/WidgetSettle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLayout>
#include <QPromise>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <set>

namespace {

using Policy = platform::AppState::ActivationPolicy;

EffectInfo windowEffect(const std::string& id, const std::string& name, int options) {
    EffectInfo info;
    info.id = id;
    info.name = name;
    info.icon = "sparkles";
    for (int i = 0; i < options; ++i) {
        EffectOption option;
        option.key = id + ".option" + std::to_string(i);
        info.options.push_back(option);
    }
    return info;
}

// An effect bundle in the user's effects folder, found by the next reload.
void installBundle(const std::string& id, const std::string& name) {
    const std::string folder =
        platform::Paths::inHome("Library/Application Support/NorvaSavers/Effects/" + name + ".effect/Contents");
    testsupport::writeFile(folder + "/Info.plist",
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                           "<key>CFBundleIdentifier</key><string>" + id + "</string>"
                           "<key>CFBundleDisplayName</key><string>" + name + "</string>"
                           "</dict></plist>\n");
}

std::vector<std::string> inUseRows(const Sidebar& sidebar) {
    std::vector<std::string> rows;
    for (const std::string& tag : sidebar.tags()) {
        if (const EffectRow* row = sidebar.effectRow(tag); row && row->isActive()) rows.push_back(tag);
    }
    return rows;
}

void savePicture(QWidget* window, const QString& name) {
    const QString folder = QString::fromStdString(testsupport::buildDir() + "/test-pictures");
    QDir().mkpath(folder);
    // Layouts inside the scroll area settle through posted layout requests.
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().save(folder + "/" + name));
}

class SettingsWindowTest : public ::testing::Test {
protected:
    SettingsWindowTest() : override_(dialogs) {
        SettingsWindowController::prepareApplication(*qApp);
        testsupport::writeFile(SharedFolder::settingsFile(), "{}");
        model.refreshValues();
    }

    void writeSettings(const std::string& json) {
        testsupport::writeFile(SharedFolder::settingsFile(), json);
        model.refreshValues();
    }

    // Services that note what the controller asks; the preview starts as `previewStarts` says.
    SettingsWindowController::Services journalling() {
        SettingsWindowController::Services services;
        services.previewRunning = [this] { return previewRunning; };
        services.startPreview = [this](const EffectInfo& info, std::function<void()> onEnd) {
            journal.push_back("start " + info.id);
            endPreview = std::move(onEnd);
            return previewStarts;
        };
        services.snapshot = [this] {
            journal.push_back("snapshot");
            return snapshot.future();
        };
        services.stopLivePreview = [this](const std::string& reason) { journal.push_back("stop live: " + reason); };
        services.startSaver = [this] { journal.push_back("start saver"); };
        services.showSetup = [this] { journal.push_back("setup"); };
        return services;
    }

    testsupport::ScratchEnvironment scratch;
    platform::ScriptedDialogs dialogs;
    platform::Dialogs::ScopedOverride override_;
    SettingsModel model;
    std::vector<std::string> journal;
    bool previewRunning = false;
    bool previewStarts = true;
    std::function<void()> endPreview;
    QPromise<void> snapshot;
};

TEST_F(SettingsWindowTest, SidebarRowsCountTheEffectsAndTheirOptions) {
    struct Case {
        std::vector<EffectInfo> effects;
        std::vector<std::string> tags;
        std::vector<QString> subtitles;  // the Shuffle row's, then each effect's
    };
    const std::vector<Case> cases{
        {{}, {"shuffle", "general"}, {"0 effects"}},
        {{windowEffect("a.one", "One", 1)}, {"shuffle", "a.one", "general"}, {"1 effects", "1 option"}},
        {{windowEffect("a.bare", "Bare", 0), windowEffect("a.one", "One", 1), windowEffect("a.seven", "Seven", 7)},
         {"shuffle", "a.bare", "a.one", "a.seven", "general"},
         {"3 effects", "No options", "1 option", "7 options"}},
    };
    for (const Case& c : cases) {
        model.setEffects(c.effects);
        Sidebar sidebar(model, [](std::optional<std::string>) {});
        EXPECT_EQ(sidebar.tags(), c.tags);
        for (std::size_t i = 0; i < c.subtitles.size(); ++i)
            EXPECT_EQ(sidebar.effectRow(c.tags[i])->subtitle(), c.subtitles[i]) << c.tags[i];
        EXPECT_EQ(sidebar.effectRow("shuffle")->name(), "Shuffle all");
        EXPECT_EQ(sidebar.width(), Sidebar::kWidth);
    }
}

TEST_F(SettingsWindowTest, ExactlyTheChosenInstalledEffectIsInUse) {
    model.setEffects({windowEffect("a.one", "One", 1), windowEffect("a.two", "Two", 2)});
    Sidebar sidebar(model, [](std::optional<std::string>) {});
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {R"({})", {"shuffle"}},
        {R"({"effect":"shuffle"})", {"shuffle"}},
        {R"({"effect":"a.two"})", {"a.two"}},
        {R"({"effect":"a.gone"})", {}},
        {R"({"effect":7})", {"shuffle"}},
    };
    for (const auto& [settings, inUse] : cases) {
        writeSettings(settings);
        EXPECT_EQ(inUseRows(sidebar), inUse) << settings;
    }
}

TEST_F(SettingsWindowTest, ThePageFollowsTheSelectionAndOnlyAUserPickWritesIt) {
    model.setEffects({windowEffect("a.one", "One", 1), windowEffect("a.two", "Two", 0)});
    SettingsView view(model, {[this] { journal.push_back("start saver"); },
                              [this](std::optional<std::string> id) { journal.push_back("preview " + id.value_or("any")); },
                              {}});
    view.resize(900, 640);
    view.show();
    struct Case {
        std::optional<std::string> selection;
        const char* page;
        std::optional<std::string> highlighted;
    };
    const std::vector<Case> cases{
        {"general", "GeneralPage", "general"},
        {"a.two", "EffectPage", "a.two"},
        {"a.gone", "ShufflePage", std::nullopt},
        {std::nullopt, "ShufflePage", std::nullopt},
        {"shuffle", "ShufflePage", "shuffle"},
    };
    for (const Case& c : cases) {
        model.setSelection(c.selection);
        EXPECT_STREQ(view.page()->metaObject()->className(), c.page) << c.selection.value_or("none");
        EXPECT_EQ(view.sidebar()->highlighted(), c.highlighted) << c.selection.value_or("none");
        EXPECT_EQ(model.selection(), c.selection) << "the router never writes";
    }

    model.setSelection("a.one");
    QWidget* effectPage = view.page();
    model.setSelection("a.one");
    model.setEffects(model.effects());
    EXPECT_EQ(view.page(), effectPage) << "the same page is not built again";

    view.sidebar()->pick("general");
    EXPECT_EQ(model.selection(), "general");
    EXPECT_STREQ(view.page()->metaObject()->className(), "GeneralPage");

    // The page of a removed effect gives way to the Shuffle page; the selection stays.
    model.setSelection("a.one");
    model.setEffects({windowEffect("a.two", "Two", 0)});
    EXPECT_STREQ(view.page()->metaObject()->className(), "ShufflePage");
    EXPECT_EQ(model.selection(), "a.one");
    EXPECT_EQ(view.sidebar()->highlighted(), std::nullopt);

    // A row's play button previews without choosing or selecting.
    view.sidebar()->effectRow("a.two")->playButton()->click();
    view.sidebar()->effectRow("shuffle")->playButton()->click();
    EXPECT_EQ(journal, (std::vector<std::string>{"preview a.two", "preview any"}));
    EXPECT_EQ(model.selection(), "a.one");
    EXPECT_EQ(model.active(), "shuffle");
}

TEST_F(SettingsWindowTest, ThePageFrameIsAtMost680Wide) {
    SettingsView view(model, {[] {}, [](std::optional<std::string>) {}, {}});
    for (int width : {780, 1400}) {
        view.resize(width, 600);
        view.show();
        QApplication::sendPostedEvents();
        view.layout()->activate();
        view.detail()->widget()->layout()->activate();
        EXPECT_LE(view.pageFrame()->width(), SettingsView::kMaxPageFrameWidth) << width;
        EXPECT_GT(view.pageFrame()->width(), 400) << width;
    }
}

// Read once the layouts have settled: every page starts at the frame's padding, and a page taller
// than the column ends with its footnote and the padding.
TEST_F(SettingsWindowTest, EveryPageStartsAtThePaddingAndALongPageEndsWithItsFootnote) {
    constexpr int kPaddingLeft = 28;
    constexpr int kPaddingBottom = 24;
    installBundle("a.aurora", "Aurora");
    model.reload();
    SettingsView view(model, {[] {}, [](std::optional<std::string>) {}, {}});
    view.resize(900, 640);
    for (const char* page : {"shuffle", "a.aurora", "general"}) {
        SCOPED_TRACE(page);
        model.setSelection(page);
        ASSERT_TRUE(testsupport::showAndSettle(view));
        QWidget* canvas = view.detail()->widget();
        const auto* footnote = view.page()->findChild<Footnote*>();
        ASSERT_NE(footnote, nullptr);
        const QRect placed(footnote->mapTo(canvas, QPoint(0, 0)), footnote->size());
        EXPECT_EQ(placed.left(), kPaddingLeft);
        if (canvas->height() > view.detail()->viewport()->height()) {
            EXPECT_LE(canvas->height() - placed.bottom() - 1, kPaddingBottom + 2) << "blank under the footnote";
        }
    }
}

TEST_F(SettingsWindowTest, ShowReloadsSelectsAndClosingLeavesAnAccessoryApp) {
    installBundle("a.aurora", "Aurora");
    SettingsWindowController controller(model, journalling());
    EXPECT_EQ(controller.window(), nullptr);
    controller.close();  // nothing before the first show

    controller.show();
    ASSERT_NE(controller.window(), nullptr);
    EXPECT_EQ(controller.window()->windowTitle(), "Lumora Settings");
    EXPECT_EQ(controller.window()->size(), QSize(900, 640));
    EXPECT_EQ(controller.window()->minimumSize(), QSize(780, 520));
    EXPECT_EQ(model.selection(), "shuffle");
    EXPECT_TRUE(controller.isVisible());
    EXPECT_EQ(platform::AppState::shared().activationPolicy(), Policy::regular);

    writeSettings(R"({"effect":"a.aurora"})");
    controller.show();
    EXPECT_EQ(model.selection(), "a.aurora");
    EXPECT_STREQ(controller.view()->page()->metaObject()->className(), "EffectPage");

    installBundle("a.borealis", "Borealis");
    controller.show("general");
    EXPECT_STREQ(controller.view()->page()->metaObject()->className(), "GeneralPage");
    EXPECT_NE(controller.view()->sidebar()->effectRow("a.borealis"), nullptr) << "the reload found the new bundle";

    QWidget* window = controller.window();
    window->setGeometry(QRect(40, 50, 1000, 700));
    controller.close();
    EXPECT_FALSE(controller.isVisible());
    EXPECT_EQ(platform::AppState::shared().activationPolicy(), Policy::accessory);
    EXPECT_EQ(model.selection(), "general");

    controller.show("a.borealis");
    EXPECT_EQ(controller.window(), window);
    EXPECT_EQ(window->geometry(), QRect(40, 50, 1000, 700));
    EXPECT_EQ(platform::AppState::shared().activationPolicy(), Policy::regular);
}

TEST_F(SettingsWindowTest, ShowingTheOpenWindowAgainKeepsItsRowsAndPageUntilSomethingChanges) {
    installBundle("a.aurora", "Aurora");
    installBundle("a.borealis", "Borealis");
    SettingsWindowController controller(model, journalling());
    controller.show("a.aurora");
    Sidebar* sidebar = controller.view()->sidebar();
    std::vector<QWidget*> rows;
    for (const std::string& tag : sidebar->tags()) rows.push_back(sidebar->row(tag));
    QWidget* page = controller.view()->page();

    QCoreApplication::processEvents();  // the page's hero starts its picture once the window shows
    const QList<QWidget*> widgets = controller.window()->findChildren<QWidget*>();
    std::vector<std::string> notices;
    for (const auto& [signal, name] : {std::pair{&SettingsModel::objectWillChange, "will"},
                                       {&SettingsModel::effectsChanged, "effects"},
                                       {&SettingsModel::valuesChanged, "values"},
                                       {&SettingsModel::selectionChanged, "selection"}})
        QObject::connect(&model, signal, &model, [&notices, name] { notices.push_back(name); });

    controller.show("a.aurora");
    std::vector<QWidget*> again;
    for (const std::string& tag : sidebar->tags()) again.push_back(sidebar->row(tag));
    EXPECT_EQ(again, rows);
    EXPECT_EQ(controller.view()->page(), page);
    EXPECT_EQ(controller.window()->findChildren<QWidget*>(), widgets) << "nothing built anew";
    EXPECT_TRUE(notices.empty()) << "nothing changed, nothing announced";

    // A changed value is announced alone; the rows and the page stay.
    testsupport::writeFile(SharedFolder::settingsFile(), R"({"a.aurora.speed":3})");
    controller.show("a.aurora");
    EXPECT_EQ(notices, (std::vector<std::string>{"will", "values"}));
    EXPECT_EQ(controller.view()->page(), page);
    EXPECT_EQ(sidebar->row("a.aurora"), rows[1]);

    installBundle("a.aurora", "Aurora Two");  // the shown effect changed: its row and its page are new
    controller.show("a.aurora");
    EXPECT_NE(sidebar->row("a.aurora"), rows[1]);
    EXPECT_EQ(sidebar->row("a.borealis"), rows[2]);
    EXPECT_NE(controller.view()->page(), page);
    EXPECT_EQ(static_cast<EffectPage*>(controller.view()->page())->effect().name, "Aurora Two");
}

TEST_F(SettingsWindowTest, ClosingTheWindowDoesNotQuitTheApp) {
    SettingsWindowController controller(model, journalling());
    controller.show();
    bool quitAsked = false;
    struct QuitWatch : QObject {
        bool* asked;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Quit) *asked = true;
            return false;
        }
    } watch;
    watch.asked = &quitAsked;
    qApp->installEventFilter(&watch);
    QTimer::singleShot(0, qApp, [&] {
        controller.close();
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(7); });
    });
    EXPECT_EQ(QApplication::exec(), 7);
    qApp->removeEventFilter(&watch);
    EXPECT_FALSE(quitAsked);
}

TEST_F(SettingsWindowTest, TheFrameComesBackInALaterRun) {
    {
        SettingsWindowController controller(model, journalling());
        controller.show();
        controller.window()->setGeometry(QRect(30, 20, 990, 610));
        controller.close();
    }
    QString output;
    QProcessEnvironment environment = testsupport::environmentSeenHere();
    environment.insert("NORVA_EXPECTED_FRAME", "30 20 990 610");
    EXPECT_TRUE(testsupport::runTestInChild("SettingsWindowChild.DISABLED_ShowsTheStoredFrame", environment, &output))
        << output.toStdString();
}

// Run by TheFrameComesBackInALaterRun in a child process with the parent's home.
TEST(SettingsWindowChild, DISABLED_ShowsTheStoredFrame) {
    const auto expected = WindowFrameAutosave::parse(qEnvironmentVariable("NORVA_EXPECTED_FRAME").toStdString());
    ASSERT_TRUE(expected);
    SettingsModel model;
    SettingsWindowController controller(model);
    controller.show("general");
    EXPECT_EQ(controller.window()->geometry(), *expected);
}

TEST_F(SettingsWindowTest, AStoredFrameIsReadAtLeastAtTheMinimumSize) {
    EXPECT_EQ(WindowFrameAutosave::parse("30 20 990 610 0 0 1920 1080 "), QRect(30, 20, 990, 610));
    EXPECT_EQ(WindowFrameAutosave::parse("30 20 0 610"), std::nullopt);
    EXPECT_EQ(WindowFrameAutosave::parse("thirty"), std::nullopt);
    EXPECT_EQ(WindowFrameAutosave::parse(""), std::nullopt);

    platform::Defaults::standard().set("NSWindow Frame LumoraSettings", platform::PlistNode("10 10 300 200"));
    SettingsWindowController controller(model, journalling());
    controller.show();
    EXPECT_EQ(controller.window()->geometry(), QRect(10, 10, 780, 520));
}

TEST_F(SettingsWindowTest, PreviewHidesTheWindowStartsAfter350msAndShowsItAgain) {
    platform::FakeClock clock;
    installBundle("a.aurora", "Aurora");
    SettingsWindowController controller(model, journalling());
    controller.show();
    controller.preview("a.aurora");
    EXPECT_FALSE(controller.isVisible());
    EXPECT_EQ(journal, std::vector<std::string>{"stop live: full-screen preview"});
    clock.advance(0.349);
    EXPECT_EQ(journal.size(), 1u);
    clock.advance(0.001);
    EXPECT_EQ(journal.back(), "snapshot");
    snapshot.start();
    snapshot.finish();
    QCoreApplication::processEvents();
    EXPECT_EQ(journal.back(), "start a.aurora");
    EXPECT_FALSE(controller.isVisible());
    platform::AppState::shared().setActivationPolicy(Policy::accessory);
    endPreview();
    EXPECT_TRUE(controller.isVisible());
    EXPECT_EQ(platform::AppState::shared().activationPolicy(), Policy::regular);
    EXPECT_EQ(model.selection(), "shuffle");
    EXPECT_EQ(model.active(), "shuffle");
}

TEST_F(SettingsWindowTest, PreviewRulesForRefusalsRandomEffectsAndFailures) {
    platform::FakeClock clock;
    SettingsWindowController controller(model, journalling());
    controller.show();
    controller.preview("a.any");  // no installed effects
    EXPECT_TRUE(controller.isVisible());
    EXPECT_TRUE(journal.empty());

    installBundle("a.one", "One");
    installBundle("a.two", "Two");
    installBundle("a.three", "Three");
    controller.show();
    previewRunning = true;
    controller.preview("a.one");
    EXPECT_TRUE(controller.isVisible());
    EXPECT_TRUE(journal.empty());
    previewRunning = false;

    // "genericDesktop" skips the snapshot; an uninstalled id previews one of the installed.
    writeSettings(R"({"genericDesktop":true})");
    const std::set<std::string> installed{"start a.one", "start a.two", "start a.three"};
    for (const std::optional<std::string>& id : {std::optional<std::string>(), std::optional<std::string>("a.gone")}) {
        journal.clear();
        controller.show();
        controller.preview(id);
        clock.advance(SettingsWindowController::kPreviewDelaySeconds);
        ASSERT_EQ(journal.size(), 2u);
        EXPECT_TRUE(installed.count(journal[1])) << journal[1];
        endPreview();
    }

    // A preview that cannot start brings the window straight back.
    previewStarts = false;
    controller.preview("a.two");
    EXPECT_FALSE(controller.isVisible());
    clock.advance(SettingsWindowController::kPreviewDelaySeconds);
    EXPECT_TRUE(controller.isVisible());

    // With the window closed, the end of a preview leaves it closed.
    previewStarts = true;
    controller.close();
    controller.preview("a.two");
    clock.advance(SettingsWindowController::kPreviewDelaySeconds);
    endPreview();
    EXPECT_FALSE(controller.isVisible());
    EXPECT_EQ(platform::AppState::shared().activationPolicy(), Policy::accessory);
}

TEST_F(SettingsWindowTest, PicturesOfTheWindowOnTheGeneralPageAndOnAnEffectPage) {
    installBundle("a.aurora", "Aurora");
    installBundle("a.fish", "Fish");
    SettingsWindowController controller(model, journalling());
    controller.show("general");
    savePicture(controller.window(), "settings-window-general.png");
    controller.show("a.aurora");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    savePicture(controller.window(), "settings-window-effect.png");
}

}  // namespace
