// The model over a scratch home and system root: its first reload, the active effect, the effects
// it finds on disk and the app's own menu-bar preference.
#include "app/foundation/SettingsModel.h"

#include "app/foundation/NorvaSettingsFile.h"
#include "platform/core/Defaults.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

namespace {

using platform::Dictionary;
using platform::Value;

const std::string kQuicksilverEffect = "com.norvaworks.savers.effect.quicksilver";

class SettingsModelLifecycleTest : public ::testing::Test {
protected:
    std::string settingsPath() const { return env.sharedFolder() + "/settings.json"; }
    void writeSettings(const std::string& json) { testsupport::writeFile(settingsPath(), json); }

    // A minimal effect bundle in the user's effects folder.
    void installUserEffect(const std::string& folderName, const std::string& plistBody) {
        const std::string plist = env.home() + "/Library/Application Support/NorvaSavers/Effects/" + folderName +
                                  "/Contents/Info.plist";
        testsupport::writeFile(plist,
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                               "<plist version=\"1.0\"><dict>" +
                                   plistBody + "</dict></plist>\n");
    }

    testsupport::ScratchEnvironment env;
    platform::LogCapture capture;
};

TEST_F(SettingsModelLifecycleTest, AFreshInstallationStartsOnShuffleAndCreatesTheFile) {
    ASSERT_FALSE(platform::Files::exists(settingsPath()));

    SettingsModel model;

    EXPECT_EQ(model.active(), "shuffle");
    EXPECT_EQ(model.activeName(), "Shuffle all");
    EXPECT_EQ(model.selection(), std::optional<std::string>("shuffle"));
    EXPECT_TRUE(model.effects().empty());
    EXPECT_FALSE(model.onChange);
    const Dictionary onlyMarker{{"mercuryMergeV3", Value(true)}};
    EXPECT_EQ(platform::Json::parseObject(testsupport::readFile(settingsPath())), onlyMarker);
    EXPECT_EQ(model.values(), onlyMarker);
}

TEST_F(SettingsModelLifecycleTest, EveryReloadMigratesBeforeItReads) {
    writeSettings(R"({"effect": "com.norvaworks.savers.effect.mercury", "mercuryMerge": 50, "dim": 20})");

    SettingsModel model;
    const Dictionary migrated{
        {"dim", Value(20)},
        {"effect", Value(kQuicksilverEffect)},
        {"mercuryMerge", Value(12.5)},
        {"mercuryMergeV3", Value(true)},
    };
    EXPECT_EQ(model.values(), migrated);
    EXPECT_EQ(model.active(), kQuicksilverEffect);

    // Written behind the model's back: only the next reload sees it, migrated.
    writeSettings(R"({"mercuryTint": 1, "mercuryMerge": 8, "mercuryMergeV2": true})");
    EXPECT_EQ(model.values(), migrated);
    model.reload();
    EXPECT_EQ(model.values(), (Dictionary{
                                  {"mercuryMerge", Value(4.0)},
                                  {"mercuryMergeV2", Value(true)},
                                  {"mercuryMergeV3", Value(true)},
                              }));
}

TEST_F(SettingsModelLifecycleTest, UnreadableSettingsReadAsEmpty) {
    writeSettings("[1, 2, 3]");
    SettingsModel model;
    EXPECT_EQ(model.active(), "shuffle");
    EXPECT_EQ(model.activeName(), "Shuffle all");
    EXPECT_FALSE(model.boolValue("genericDesktop"));
    EXPECT_EQ(model.doubleValue("dim", 0), 0);
    EXPECT_EQ(model.text("tintColor"), "");
}

TEST_F(SettingsModelLifecycleTest, ActiveAndItsName) {
    SettingsModel model;
    EffectInfo quicksilver;
    quicksilver.id = kQuicksilverEffect;
    quicksilver.name = "Quicksilver";
    EffectInfo twin = quicksilver;  // a later entry with the same identifier is never named
    twin.name = "Second";
    model.setEffects({quicksilver, twin});

    const std::vector<std::tuple<std::optional<Value>, std::string, std::string>> cases{
        {std::nullopt, "shuffle", "Shuffle all"},
        {Value("shuffle"), "shuffle", "Shuffle all"},
        {Value(kQuicksilverEffect), kQuicksilverEffect, "Quicksilver"},
        {Value("com.norvaworks.savers.effect.gone"), "com.norvaworks.savers.effect.gone", "Shuffle all"},
        {Value(""), "", "Shuffle all"},
        {Value(3), "shuffle", "Shuffle all"},
        {Value(true), "shuffle", "Shuffle all"},
    };
    for (const auto& [stored, active, name] : cases) {
        Dictionary values;
        if (stored) values.emplace("effect", *stored);
        model.setValues(values);
        EXPECT_EQ(model.active(), active) << (stored ? stored->description() : "absent");
        EXPECT_EQ(model.activeName(), name) << (stored ? stored->description() : "absent");
    }
}

TEST_F(SettingsModelLifecycleTest, ReloadPublishesTheInstalledEffects) {
    SettingsModel model;
    installUserEffect("Sample.effect",
                      "<key>CFBundleIdentifier</key><string>com.example.sample</string>"
                      "<key>CFBundleDisplayName</key><string>Sample</string>"
                      "<key>NorvaOptions</key><array>"
                      "<dict><key>key</key><string>sampleSpeed</string><key>type</key><string>slider</string>"
                      "<key>default</key><string>30</string></dict>"
                      "<dict><key>key</key><string>sampleExtra</string>"
                      "<key>visibleWhen</key><string>sampleSpeed&gt;40</string></dict>"
                      "</array>");
    EXPECT_TRUE(model.effects().empty());

    model.reload();

    ASSERT_EQ(model.effects().size(), 1u);
    const EffectInfo& sample = model.effects().front();
    EXPECT_EQ(sample.id, "com.example.sample");
    ASSERT_EQ(sample.options.size(), 2u);
    EXPECT_EQ(model.resolved("sampleSpeed"), "30.0");
    EXPECT_EQ(model.resolved("sampleExtra"), "off");
    EXPECT_FALSE(model.isVisible(sample.options[1]));

    model.setDouble("sampleSpeed", 45);
    EXPECT_TRUE(model.isVisible(sample.options[1]));
    EXPECT_TRUE(model.isCustomised(sample));

    model.choose("com.example.sample");
    EXPECT_EQ(model.activeName(), "Sample");
}

TEST_F(SettingsModelLifecycleTest, MenuBarIconIsAnAppPreference) {
    SettingsModel model;
    int onChangeCalls = 0;
    model.onChange = [&] { ++onChangeCalls; };
    auto standard = platform::Defaults::standard();

    EXPECT_TRUE(model.showsMenuBarIcon());  // absent
    for (const platform::PlistNode& notABoolean : {platform::PlistNode(0), platform::PlistNode("NO")}) {
        ASSERT_TRUE(standard.set("menuBarIcon", notABoolean));
        EXPECT_TRUE(model.showsMenuBarIcon());
    }

    model.setShowsMenuBarIcon(false);
    EXPECT_FALSE(model.showsMenuBarIcon());
    EXPECT_EQ(standard.object("menuBarIcon"), platform::PlistNode(false));
    EXPECT_EQ(onChangeCalls, 1);

    // Setting the value it already has still announces, writes and calls onChange.
    int announcements = 0;
    QObject::connect(&model, &SettingsModel::objectWillChange, [&] { ++announcements; });
    ASSERT_TRUE(platform::Files::removeAll(
        platform::Preferences::domainPath(standard.domain(), platform::Preferences::Host::Any)));
    model.setShowsMenuBarIcon(true);
    model.setShowsMenuBarIcon(true);
    EXPECT_EQ(announcements, 2);
    EXPECT_EQ(onChangeCalls, 3);
    EXPECT_EQ(standard.object("menuBarIcon"), platform::PlistNode(true));
    // The settings file is not where it lives.
    EXPECT_EQ(NorvaSettingsFile::read().count("menuBarIcon"), 0u);
}

TEST_F(SettingsModelLifecycleTest, MenuBarIconStaysInTheStandardDefaultsInTestMode) {
    platform::Env::ScopedOverride testHome("LUMORA_TEST_HOME", env.root() + "/testhome");
    SettingsModel model;
    model.setShowsMenuBarIcon(false);
    EXPECT_EQ(platform::Defaults::standard().object("menuBarIcon"), platform::PlistNode(false));
    EXPECT_EQ(platform::Defaults::standard().domain(), "com.norvaworks.savers.helper");
    EXPECT_FALSE(platform::Files::exists(env.root() + "/testhome"));
}

}  // namespace
