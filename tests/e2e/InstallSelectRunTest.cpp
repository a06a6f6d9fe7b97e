// From the app to the running saver: Lumora.app installs its sealed Lumora.saver into a scratch
// test home and selects it in that home's wallpaper store; the engine, started with no saver on its
// command line and that folder as its home, reads the store like the system does and renders the
// chosen sample effect. Also the engine's answers when the store chooses nothing it can run, and
// the system's plain black saver for the store's default choice and in place of a chosen saver
// that is gone or cannot be loaded.
//
// The engine runs here from the build tree. Its installed place is
// <system root>/System/Library/CoreServices/ScreenSaverEngine.app; nothing in the app starts it
// there yet, so the tests do not lay it out.
#include "tests/e2e/EngineProcess.h"
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/WallpaperStoreFixture.h"

#include "app/system/InstallerInstall.h"
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerSelection.h"
#include "app/system/InstallerSelectionRuntime.h"
#include "app/system/InstallerTestMode.h"
#include "app/system/WallpaperStoreChoice.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/Plist.h"
#include "platform/system/MainBundle.h"
#include "platform/wallpaper/WallpaperStore.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <filesystem>

using e2e::EngineProcess;
using platform::PlistArray;
using platform::PlistNode;
using testsupport::plist::binary;
using testsupport::plist::dict;

namespace {

const QColor kTeal(20, 200, 190);           // the Pulse disc in the chosen colour
const QColor kNormalFixtureColour(40, 160, 220);  // what the Normal.effect fixture fills its view with

const char* kSettings = R"({
  "effect": "com.norvaworks.savers.effect.pulse",
  "pulseColor": "teal",
  "pulseRings": 1,
  "dim": 0
})";

PlistNode slot(const PlistNode& choice) {
    return dict({{"Content", dict({{"Choices", PlistArray{choice}}, {"Shuffle", false}})}, {"Type", "individual"}});
}

const PlistNode kDefaultChoice = dict({{"Provider", "default"}, {"Files", PlistArray{}}});

PlistNode choiceNaming(const std::string& location) {
    return WallpaperStoreChoice::screenSaverChoice(testsupport::saverConfiguration(location));
}

PlistNode choiceOfBundle(const std::string& path) {
    return WallpaperStoreChoice::screenSaverChoice(WallpaperStoreChoice::screenSaverConfiguration(path).value());
}

// One display's entry: its desktop picture and its screen saver.
PlistNode displayEntry(const PlistNode& choice) {
    return dict({{"Desktop", slot(kDefaultChoice)}, {"Idle", slot(choice)}});
}

// A store as the system keeps it: the slot for all displays first, then one per display.
PlistNode store(const PlistNode& allDisplays, const PlistNode& display) {
    return dict({{"AllSpacesAndDisplays", dict({{"Idle", slot(allDisplays)}})},
                 {"Displays", dict({{"display-1", displayEntry(display)}})},
                 {"Version", 1}});
}

std::string chosenStoreIn(const std::string& home) {
    return platform::Paths::join(home, platform::WallpaperStore::kLocationInHome);
}

// Makes the Installer read LUMORA_TEST_HOME again when destroyed, after the variable is restored.
struct TestHomeReread {
    ~TestHomeReread() { Installer::rereadTestHome(); }
};

// A scratch machine: HOME and the system root, and a test home for the app's Installer.
class InstallSelectRun : public ::testing::Test {
protected:
    InstallSelectRun() { Installer::rereadTestHome(); }

    std::string frames() const { return scratch_.root() + "/frames"; }

    TestHomeReread reread_;  // destroyed last
    testsupport::ScratchEnvironment scratch_;
    std::string testHome_ = scratch_.root() + "/testhome";
    platform::Env::ScopedOverride testHomeVariable_{"LUMORA_TEST_HOME", testHome_};
    platform::Env::ScopedOverride configHome_{"XDG_CONFIG_HOME", scratch_.root() + "/config"};
};

TEST_F(InstallSelectRun, TheInstalledAndSelectedSaverRunsWhenTheEngineStarts) {
    if (!platform::Files::isFolder(EngineProcess::lumoraSaver().toStdString()))
        GTEST_SKIP() << "Lumora.saver is not built";

    // Lumora.app as downloaded, carrying the saver as the build sealed it.
    const std::string app = scratch_.root() + "/Downloads/Lumora.app";
    testsupport::writeFile(app + "/Contents/Info.plist",
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                           "<key>CFBundleIdentifier</key><string>com.norvaworks.savers.helper</string>"
                           "</dict></plist>\n");
    const std::string carried = app + "/Contents/Resources/Lumora.saver";
    ASSERT_TRUE(platform::Files::createFolders(platform::Paths::parent(carried)));
    std::filesystem::copy(EngineProcess::lumoraSaver().toStdString(), carried,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
    platform::MainBundle::ScopedOverride mainBundle(app);
    ASSERT_TRUE(Installer::signatureValid(carried)) << "the build does not seal Lumora.saver";

    // The system's store before: its default everywhere.
    testsupport::writeFile(Installer::wallpaperStore(), binary(store(kDefaultChoice, kDefaultChoice)));
    testsupport::writeFile(scratch_.sharedFolder() + "/settings.json", kSettings);

    // Test mode writes once and neither restarts the wallpaper agent nor waits for it.
    Installer::SelectionRuntime::ScopedOverride noAgent(
        {.restartWallpaperAgent = [] { ADD_FAILURE() << "the wallpaper agent was restarted"; },
         .wait = [](double seconds) { ADD_FAILURE() << "the selection waited " << seconds << " s"; }});
    Installer::installSaver();
    ASSERT_TRUE(Installer::selectLumora(false));
    ASSERT_EQ(Installer::currentSelection(), Installer::Selection::ours());

    EngineProcess engine(e2e::withoutDisplay(testHome_, scratch_.systemRoot(), "offscreen"));
    ASSERT_EQ(engine.run({"--frames", "2", "--output", QString::fromStdString(frames()), "--size", "640x400"}), 0)
        << engine.errorOutput().toStdString();

    const std::vector<std::string> written = platform::Files::listFolder(frames());
    ASSERT_EQ(written.size(), 2u);
    const QImage frame(QString::fromStdString(frames() + "/" + written.back()));
    ASSERT_EQ(frame.size(), QSize(640, 400));
    EXPECT_EQ(frame.pixelColor(320, 200), kTeal);  // the Pulse disc, in the chosen colour
    EXPECT_NE(frame.pixelColor(320, 200 - 40), kTeal);  // a disc, not a filled screen
    EXPECT_NE(frame.pixelColor(20, 20), kTeal);
}

TEST_F(InstallSelectRun, TheEngineRunsOnlyWhatTheFirstScreenSaverSlotNames) {
    const std::string normal = EngineProcess::fixtureBundle("Normal.effect").toStdString();
    const std::string gone = scratch_.root() + "/Screen Savers/Gone.saver";
    const std::string missingClass = EngineProcess::fixtureBundle("MissingClass.effect").toStdString();
    struct Case {
        const char* name;
        std::optional<std::string> storeBytes;  // nothing: no store
        QStringList saverArgument;
        int status;
        std::string errorText;  // part of stderr
        QColor shown = kNormalFixtureColour;  // when it runs
    };
    const std::vector<Case> cases = {
        {"no store", std::nullopt, {}, 1, "no saver bundle given and no wallpaper store at " + chosenStoreIn(testHome_)},
        {"not a property list", "garbage", {}, 1, "is unreadable"},
        {"truncated", binary(store(choiceOfBundle(normal), kDefaultChoice)).substr(0, 60), {}, 1, "is unreadable"},
        {"not a dictionary", binary(PlistNode(PlistArray{store(kDefaultChoice, kDefaultChoice)})), {}, 1,
         "is unreadable"},
        {"no screen-saver slot", binary(dict({{"Desktop", dict({{"Idle", slot(choiceOfBundle(normal))}})}})), {}, 1,
         "has no screen-saver slot"},
        {"the first slot has the default: the system's black saver", binary(store(kDefaultChoice, choiceOfBundle(normal))),
         {}, 0, "", Qt::black},
        {"the first slot has no choice: the system's black saver",
         binary(dict({{"AllSpacesAndDisplays", dict({{"Idle", dict({{"Content", dict({{"Choices", PlistArray{}}})}})}})}})),
         {}, 0, "", Qt::black},
        {"the first slot's saver choice has no configuration",
         binary(store(dict({{"Provider", std::string(platform::WallpaperStore::kScreenSaverProvider)}}), kDefaultChoice)),
         {}, 1, "names no saver bundle"},
        {"the first slot names no file",
         binary(store(choiceNaming("https://example.com/Normal.effect"), kDefaultChoice)), {}, 1,
         "names no saver bundle"},
        {"the named saver is gone: the system's black saver",
         binary(store(choiceOfBundle(gone), choiceOfBundle(normal))), {}, 0, "", Qt::black},
        {"the named saver cannot be loaded: the system's black saver",
         binary(store(choiceOfBundle(missingClass), choiceOfBundle(normal))), {}, 0, "", Qt::black},
        {"the first slot names a saver", binary(store(choiceOfBundle(normal), kDefaultChoice)), {}, 0, ""},
        {"a saver given wins", binary(store(choiceOfBundle(gone), kDefaultChoice)), {QString::fromStdString(normal)}, 0,
         ""},
        {"a saver given that is gone fails", binary(store(choiceOfBundle(normal), kDefaultChoice)),
         {QString::fromStdString(gone)}, 1, "no saver bundle at " + gone},
    };
    for (const Case& c : cases) {
        platform::Files::removeAll(chosenStoreIn(testHome_));
        platform::Files::removeAll(frames());
        if (c.storeBytes) testsupport::writeFile(chosenStoreIn(testHome_), *c.storeBytes);

        EngineProcess engine(e2e::withoutDisplay(testHome_, scratch_.systemRoot(), "offscreen"));
        const QStringList run = {"--frames", "1", "--output", QString::fromStdString(frames()), "--size", "40x30"};
        EXPECT_EQ(engine.run(c.saverArgument + run), c.status)
            << c.name << ": " << engine.errorOutput().toStdString();
        const QString errors = engine.errorOutput();
        if (c.status != 0) {
            EXPECT_TRUE(errors.startsWith("ScreenSaverEngine: ")) << c.name << ": " << errors.toStdString();
            EXPECT_TRUE(errors.contains(QString::fromStdString(c.errorText))) << c.name << ": " << errors.toStdString();
            EXPECT_EQ(errors.count('\n'), 1) << c.name << ": " << errors.toStdString();
            continue;
        }
        const QImage frame(QString::fromStdString(frames() + "/1-1.png"));
        EXPECT_EQ(frame.size(), QSize(40, 30)) << c.name;
        EXPECT_EQ(frame.pixelColor(0, 0), c.shown) << c.name;
        EXPECT_EQ(frame.pixelColor(20, 15), c.shown) << c.name;
        EXPECT_EQ(frame.pixelColor(39, 29), c.shown) << c.name;
    }
}

}  // namespace
