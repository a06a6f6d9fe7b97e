// The menu-bar item and its menus over a scratch HOME: the entries and their log lines, ticks, the
// actions performed through the menu items, the Dock subset, the self-test, the item following the
// menu-bar icon setting, and the delayed log line about the item. Installed effects are fixture
// bundles from tests/fixtures/effect_infos copied into the installed saver's effects folder.
#include "app/shell/menus/MenuBarController.h"

#include "app/foundation/SettingsModel.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/AppExit.h"
#include "platform/gui/StatusItem.h"
#include "platform/gui/Termination.h"
#include "shared/SharedFolder.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

const std::string kLaser = "com.norvaworks.savers.effect.laser";
const std::string kMarbles = "com.norvaworks.savers.effect.marbles";
const std::string kZebra = "com.norvaworks.savers.fixture.zebra";

class MenuBarControllerTest : public ::testing::Test {
protected:
    MenuBarControllerTest()
        : controller(
              model, [this] { journal.push_back("settings"); },
              [this](std::optional<std::string> id) { journal.push_back("preview " + id.value_or("<none>")); }) {}

    ~MenuBarControllerTest() override { platform::Termination::setRules({}); }

    std::string effectsFolder() const {
        return platform::Paths::join(scratch.home(), "Library/Screen Savers/Lumora.saver/Contents/Resources/Effects");
    }
    void install(const std::string& fixture) const {
        fs::create_directories(effectsFolder());
        fs::copy(fs::path(testsupport::sourceDir()) / "tests/fixtures/effect_infos" / fixture,
                 fs::path(effectsFolder()) / fixture, fs::copy_options::recursive);
    }
    void installThree() const {
        for (const char* fixture : {"Laser.effect", "Marbles.effect", "Zebra.effect"}) install(fixture);
    }
    static void writeSettings(const std::string& json) { testsupport::writeFile(SharedFolder::settingsFile(), json); }

    // The "helper menu …" lines about the menus' entries, in order.
    std::vector<std::string> menuLines() const {
        std::vector<std::string> lines;
        for (const std::string& message : log.messages())
            if (message.starts_with("helper menu bar: ") || message.starts_with("helper menu dock: "))
                lines.push_back(message);
        return lines;
    }

    static QAction* item(const QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions())
            if (action->text() == text) return action;
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }
    static std::vector<std::string> ticked(const QMenu& menu) {
        std::vector<std::string> titles;
        for (const QAction* action : menu.actions())
            if (action->isChecked()) titles.push_back(action->text().toStdString());
        return titles;
    }
    // "title=data" of each item of the Preview submenu.
    static std::vector<std::string> previewItems(const QMenu& menu) {
        std::vector<std::string> items;
        for (const QAction* action : item(menu, "Preview")->menu()->actions())
            items.push_back(action->text().toStdString() + "=" + action->data().toString().toStdString());
        return items;
    }

    testsupport::ScratchEnvironment scratch;
    platform::LogCapture log;
    SettingsModel model;
    std::vector<std::string> journal;
    MenuBarController controller;
};

TEST_F(MenuBarControllerTest, TheMenusListEveryEntryWithAndWithoutInstalledEffects) {
    struct Case {
        bool installed;
        std::string bar;
        std::string dock;
        std::vector<std::string> previews;
    };
    const std::vector<Case> cases{
        {false,
         "helper menu bar: Lumora | ✓Shuffle All | Use Generic Desktop | Start Screen Saver | Preview | Settings… | "
         "Copy Diagnostics | Quit Lumora",
         "helper menu dock: ✓Shuffle All | Use Generic Desktop | Start Screen Saver | Preview",
         {"Random=shuffle"}},
        {true,
         "helper menu bar: Lumora | ✓Shuffle All | Laser | Orbs | Zebra | Use Generic Desktop | "
         "Start Screen Saver | Preview | Settings… | Copy Diagnostics | Quit Lumora",
         "helper menu dock: ✓Shuffle All | Laser | Orbs | Zebra | Use Generic Desktop | Start Screen Saver | "
         "Preview",
         {"Random=shuffle", "Laser=" + kLaser, "Orbs=" + kMarbles, "Zebra=" + kZebra}},
    };
    QMenu bar;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installed ? "three effects" : "no effects");
        if (c.installed) installThree();  // after the controller exists: each opening rescans
        log.clear();
        controller.fill(bar, false);
        const auto dock = controller.dockMenu();
        EXPECT_EQ(menuLines(), (std::vector<std::string>{c.bar, c.dock}));
        EXPECT_EQ(previewItems(bar), c.previews);
        EXPECT_EQ(previewItems(*dock), c.previews);
        EXPECT_EQ(bar.findChildren<QMenu*>().size(), 1) << "the Preview submenu is replaced, not added";
    }

    EXPECT_FALSE(bar.actions()[0]->isEnabled()) << "the title";
    EXPECT_EQ(item(bar, "Settings…")->shortcut(), QKeySequence("Ctrl+,"));
    EXPECT_EQ(item(bar, "Quit Lumora")->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_EQ(item(bar, "Quit Lumora")->toolTip(), "Also stops the desktop snapshots until the next login or launch.");
    EXPECT_EQ(item(bar, "Preview")->toolTip(), "Run an effect full screen without changing your choice");
    for (const char* withSymbol : {"Shuffle All", "Laser", "Start Screen Saver", "Preview", "Copy Diagnostics"})
        EXPECT_FALSE(item(bar, withSymbol)->icon().isNull()) << withSymbol;
    for (const char* plain : {"Use Generic Desktop", "Settings…", "Quit Lumora"})
        EXPECT_TRUE(item(bar, plain)->icon().isNull()) << plain;
    EXPECT_EQ(item(bar, "Laser")->data(), QVariant(QString::fromStdString(kLaser)));
}

TEST_F(MenuBarControllerTest, TheChosenEffectIsTicked) {
    installThree();
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {R"({})", {"Shuffle All"}},
        {R"({"effect": "shuffle"})", {"Shuffle All"}},
        {R"({"effect": ")" + kZebra + R"("})", {"Zebra"}},
        {R"({"effect": "com.example.uninstalled"})", {}},
        {R"({"effect": 3})", {"Shuffle All"}},
    };
    QMenu bar;
    for (const auto& [settings, expected] : cases) {
        writeSettings(settings);
        controller.fill(bar, false);  // reads the settings file anew
        EXPECT_EQ(ticked(bar), expected) << settings;
    }
}

TEST_F(MenuBarControllerTest, ChoosingAnEffectStoresItAndTicksItAtTheNextOpening) {
    installThree();
    int changes = 0;
    model.onChange = [&changes] { ++changes; };
    QMenu bar;
    controller.fill(bar, false);
    item(bar, "Orbs")->trigger();
    EXPECT_EQ(changes, 1);
    EXPECT_NE(testsupport::readFile(SharedFolder::settingsFile()).find(R"("effect": ")" + kMarbles + "\""),
              std::string::npos);
    controller.fill(bar, false);
    EXPECT_EQ(ticked(bar), std::vector<std::string>{"Orbs"});

    item(bar, "Laser")->setData(QVariant(7));
    item(bar, "Laser")->trigger();
    EXPECT_EQ(changes, 1) << "an entry without an effect identifier chooses nothing";
    EXPECT_EQ(model.active(), kMarbles);
}

TEST_F(MenuBarControllerTest, UseGenericDesktopFlipsTheStoredSettingBothWays) {
    QMenu bar;
    for (bool expected : {true, false}) {
        controller.fill(bar, false);
        EXPECT_EQ(item(bar, "Use Generic Desktop")->isChecked(), !expected);
        item(bar, "Use Generic Desktop")->trigger();
        EXPECT_EQ(model.boolValue("genericDesktop"), expected);
    }
}

TEST_F(MenuBarControllerTest, PreviewRunsTheItemsEffectWithoutChangingTheChoice) {
    installThree();
    writeSettings(R"({"effect": ")" + kLaser + R"("})");
    QMenu bar;
    controller.fill(bar, false);
    QMenu& previews = *item(bar, "Preview")->menu();
    item(previews, "Random")->trigger();
    item(previews, "Zebra")->trigger();
    item(previews, "Laser")->setData(QVariant());
    item(previews, "Laser")->trigger();
    EXPECT_EQ(journal, (std::vector<std::string>{"preview shuffle", "preview " + kZebra, "preview <none>"}));
    model.refreshValues();
    EXPECT_EQ(model.active(), kLaser);
}

TEST_F(MenuBarControllerTest, SelfTestPerformsTheFirstTopLevelItemWithTheTitle) {
    std::vector<platform::Termination::Request> requests;
    platform::Termination::setRules([&requests](platform::Termination::Request request) {
        requests.push_back(request);
        return platform::Termination::Reply::cancel;
    });
    struct Case {
        std::string title;
        bool found;
        std::vector<std::string> journal;
    };
    const std::vector<Case> cases{
        {"Settings…", true, {"settings"}},
        {"Lumora", true, {}},    // the disabled title does nothing
        {"Preview", true, {}},   // a submenu, no action
        {"Random", false, {}},   // submenu items are not searched
        {"settings…", false, {}},
        {"Quit Lumora", true, {}},
    };
    for (const Case& c : cases) {
        journal.clear();
        log.clear();
        EXPECT_EQ(controller.selfTest(c.title), c.found) << c.title;
        EXPECT_EQ(journal, c.journal) << c.title;
        EXPECT_EQ(menuLines().size(), 2u) << c.title << ": built before and after";
    }
    EXPECT_EQ(requests, std::vector<platform::Termination::Request>{platform::Termination::Request::completely});
    EXPECT_FALSE(platform::AppExit::requested());

    log.clear();
    EXPECT_TRUE(controller.selfTest("Use Generic Desktop"));
    ASSERT_EQ(menuLines().size(), 2u);
    EXPECT_EQ(menuLines()[1].find("| ✓Use Generic Desktop |") != std::string::npos, true) << menuLines()[1];

    EXPECT_TRUE(controller.selfTest("Start Screen Saver"));
    EXPECT_TRUE(log.contains("helper start screen saver"));
}

TEST_F(MenuBarControllerTest, AnAmpersandInAnEffectNameIsShownAsItself) {
    testsupport::writeFile(effectsFolder() + "/Salt.effect/Contents/Info.plist",
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                           "<key>CFBundleIdentifier</key><string>com.example.salt</string>\n"
                           "<key>CFBundleDisplayName</key><string>Salt &amp; Pepper</string>\n"
                           "</dict>\n</plist>\n");
    EXPECT_TRUE(controller.selfTest("Salt & Pepper"));
    EXPECT_EQ(model.active(), "com.example.salt");
    EXPECT_EQ(menuLines().back(), "helper menu bar: Lumora | Shuffle All | ✓Salt & Pepper | Use Generic Desktop | "
                                  "Start Screen Saver | Preview | Settings… | Copy Diagnostics | Quit Lumora");
}

TEST_F(MenuBarControllerTest, TheItemFollowsTheMenuBarIconSetting) {
    model.onChange = [this] { controller.sync(); };
    model.setShowsMenuBarIcon(false);
    EXPECT_FALSE(controller.hasStatusItem());
    EXPECT_EQ(controller.statusMenu(), nullptr);

    for (int round = 0; round < 2; ++round) {
        model.setShowsMenuBarIcon(true);
        ASSERT_TRUE(controller.hasStatusItem());
        const platform::StatusItem* statusItem = controller.statusItem();
        EXPECT_EQ(statusItem->toolTip(), "Lumora");
        EXPECT_FALSE(statusItem->icon().isNull());
        EXPECT_TRUE(statusItem->isVisible());

        controller.sync();
        EXPECT_EQ(controller.statusItem(), statusItem) << "a shown item stays as it is";

        log.clear();
        emit controller.statusMenu()->aboutToShow();
        EXPECT_EQ(menuLines().size(), 1u) << "each opening rebuilds the menu";
        EXPECT_EQ(item(*controller.statusMenu(), "Shuffle All")->isChecked(), true);

        model.setShowsMenuBarIcon(false);
        EXPECT_FALSE(controller.hasStatusItem());
    }
}

TEST_F(MenuBarControllerTest, ALeftClickOnTheItemOpensTheMenuAtTheIconAsARightClickDoes) {
    controller.sync();
    ASSERT_TRUE(controller.hasStatusItem());
    auto* tray = controller.statusItem()->findChild<QSystemTrayIcon*>();
    ASSERT_NE(tray, nullptr);
    QMenu& menu = *controller.statusMenu();
    EXPECT_EQ(tray->contextMenu(), &menu) << "the right click's menu";
    // Qt or the tray host opens the menu itself on a right click; a double or middle click opens
    // nothing more.
    struct Case {
        QSystemTrayIcon::ActivationReason reason;
        bool opens;
    };
    const Case cases[] = {
        {QSystemTrayIcon::Trigger, true},
        {QSystemTrayIcon::Context, false},
        {QSystemTrayIcon::DoubleClick, false},
        {QSystemTrayIcon::MiddleClick, false},
    };
    for (const Case& c : cases) {
        log.clear();
        emit tray->activated(c.reason);
        EXPECT_EQ(menu.isVisible(), c.opens) << c.reason;
        EXPECT_EQ(menuLines().size(), c.opens ? 1u : 0u) << c.reason;
        menu.hide();
    }
}

TEST(MenuBarControllerDelayedLogTest, TheItemIsLoggedOneSecondAfterItAppearsWhileTheControllerLives) {
    testsupport::ScratchEnvironment scratch;
    platform::FakeClock clock;
    platform::LogCapture log;
    SettingsModel model;
    auto controller = std::make_unique<MenuBarController>(model, [] {}, [](std::optional<std::string>) {});
    auto iconLines = [&log] {
        std::vector<std::string> lines;
        for (const std::string& message : log.messages())
            if (message.starts_with("helper menu bar icon at ")) lines.push_back(message);
        return lines;
    };

    controller->sync();
    clock.advance(0.9);
    EXPECT_TRUE(iconLines().empty());
    clock.advance(0.1);
    // No tray host here: the item has no frame and is not on screen, yet counts as visible.
    EXPECT_EQ(iconLines(), std::vector<std::string>{"helper menu bar icon at 0,0 0x0 visible=true onScreen=false"});

    log.clear();
    model.onChange = [&controller] { controller->sync(); };
    model.setShowsMenuBarIcon(false);
    model.setShowsMenuBarIcon(true);
    model.setShowsMenuBarIcon(false);
    clock.advance(1.0);
    EXPECT_EQ(iconLines(), std::vector<std::string>{"helper menu bar icon at 0,0 0x0 visible=false onScreen=false"})
        << "the line is about the item it was scheduled for, removed since";

    log.clear();
    model.setShowsMenuBarIcon(true);
    EXPECT_TRUE(controller->hasStatusItem());
    model.onChange = nullptr;
    controller.reset();
    clock.advance(1.0);
    EXPECT_TRUE(iconLines().empty()) << "nothing once the controller is gone";
}

}  // namespace
