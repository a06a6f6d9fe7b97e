#include "app/system/LaunchPrompt.h"

#include "app/system/InstallerDefaults.h"
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerSelection.h"
#include "app/system/InstallerTestMode.h"
#include "platform/core/Clock.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Plist.h"
#include "platform/system/FileURL.h"
#include "platform/system/MainBundle.h"
#include "platform/system/ScriptedDialogs.h"
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/WallpaperStoreFixture.h"

#include <gtest/gtest.h>

#include <QThreadPool>

#include <functional>

using platform::AlertRequest;
using platform::AlertResponse;
using platform::PlistArray;
using platform::PlistNode;
using testsupport::plist::binary;
using testsupport::plist::dict;

namespace {

void writeBundle(const std::string& path, const std::string& version) {
    testsupport::writeFile(path + "/Contents/Info.plist",
                           platform::Plist::write(dict({{"CFBundleIdentifier", "com.norvaworks.savers.host"},
                                                        {"CFBundleVersion", version}}),
                                                  platform::Plist::Format::Xml)
                               .value());
}

const AlertResponse kUse{0, false};
const AlertResponse kNotNow{1, false};

// Dialogs that run something of the test's while an alert is up.
class DialogsWithSideEffect : public platform::ScriptedDialogs {
public:
    std::function<void()> whileShowing;
    AlertResponse runAlert(const AlertRequest& request) override {
        if (auto effect = std::exchange(whileShowing, nullptr)) effect();
        return ScriptedDialogs::runAlert(request);
    }
};

// Test mode, an app carrying build 7 of the saver, build 7 installed, setup done, and the system's
// default in the wallpaper store: the offer would be shown.
class LaunchPromptTest : public ::testing::Test {
protected:
    LaunchPromptTest() {
        Installer::rereadTestHome();
        LaunchPrompt::resetMemory();
        testsupport::writeFile(app_ + "/Contents/Info.plist",
                               binary(dict({{"CFBundleIdentifier", "com.norvaworks.savers.helper"}})));
        writeBundle(app_ + "/Contents/Resources/Lumora.saver", "7");
        writeBundle(Installer::installedURL(), "7");
        Installer::setSetupDone(true);
        choose(dict({{"Provider", "default"}}));
    }
    ~LaunchPromptTest() override {
        QThreadPool::globalInstance()->waitForDone();
        LaunchPrompt::resetMemory();
        Installer::rereadTestHome();
    }

    void choose(const PlistNode& choice) const {
        const PlistNode slot = dict({{"Content", dict({{"Choices", PlistArray{choice}}})}});
        testsupport::writeFile(Installer::wallpaperStore(), binary(dict({{"Idle", slot}})));
    }
    PlistNode saver(const std::string& bundle) const {
        platform::Files::createFolders(bundle);
        return testsupport::saverChoice(platform::FileURL::fromPath(bundle));
    }
    PlistNode otherSaver(const std::string& name) const {
        return saver(Installer::saversDir() + "/" + name + ".saver");
    }
    PlistNode ourSaver() const { return saver(Installer::installedURL()); }

    // The background switch ends, and its report arrives on the main queue.
    void finishSwitch() {
        QThreadPool::globalInstance()->waitForDone();
        clock.runDue();
    }

    static AlertRequest offerAlert(const std::string& message) {
        return {AlertRequest::Style::Informational,
                message,
                "Switch to Lumora? If System Settings is open it is closed and reopened for a moment. You can switch "
                "back in System Settings at any time.",
                {"Use Lumora", "Not Now"},
                true,
                "Don\u2019t ask again"};
    }

    testsupport::ScratchEnvironment scratch;

private:
    platform::Env::ScopedOverride testHome_{"LUMORA_TEST_HOME", scratch.root() + "/testhome"};
    std::string app_ = scratch.root() + "/Lumora.app";
    platform::MainBundle::ScopedOverride mainBundle_{app_};

protected:
    DialogsWithSideEffect dialogs;
    platform::Dialogs::ScopedOverride dialogsInUse{dialogs};
    platform::FakeClock clock;
};

}  // namespace

TEST_F(LaunchPromptTest, OffersOnceWhenTheSystemDefaultIsChosen) {
    platform::LogCapture log;
    LaunchPrompt::offerIfNeeded("launch");
    ASSERT_EQ(dialogs.alertsShown().size(), 1u);
    EXPECT_EQ(dialogs.alertsShown()[0], offerAlert("Lumora isn't your screen saver."));
    EXPECT_EQ(log.messages(), std::vector<std::string>{"launch prompt (launch): selection appleDefault"});

    LaunchPrompt::offerIfNeeded("active");  // the same situation, whatever the answer was
    EXPECT_EQ(dialogs.alertsShown().size(), 1u);
    EXPECT_TRUE(LaunchPrompt::enabled());
    EXPECT_EQ(Installer::currentSelection(), Installer::Selection::appleDefault());  // "Not Now" switches nothing
}

TEST_F(LaunchPromptTest, QuotesAnotherSaverAndOffersAgainWhenTheChoiceChanges) {
    choose(otherSaver("Aurora"));
    platform::LogCapture log;
    dialogs.queueAlertAnswer(kNotNow);
    LaunchPrompt::offerIfNeeded("active");
    LaunchPrompt::offerIfNeeded("active");
    ASSERT_EQ(dialogs.alertsShown().size(), 1u);
    EXPECT_EQ(dialogs.alertsShown()[0], offerAlert("Your screen saver is \u201cAurora\u201d."));
    EXPECT_TRUE(log.contains("launch prompt (active): selection other(\"Aurora\")"));

    choose(otherSaver("Borealis"));  // a third saver
    LaunchPrompt::offerIfNeeded("reopen");
    ASSERT_EQ(dialogs.alertsShown().size(), 2u);
    EXPECT_EQ(dialogs.alertsShown()[1].messageText, "Your screen saver is \u201c" "Borealis\u201d.");

    choose(ourSaver());  // finding ours forgets what was offered
    LaunchPrompt::offerIfNeeded("active");
    choose(otherSaver("Borealis"));
    LaunchPrompt::offerIfNeeded("active");
    EXPECT_EQ(dialogs.alertsShown().size(), 3u);
}

TEST_F(LaunchPromptTest, UseWithDontAskAgainSwitchesAndStopsOffering) {
    dialogs.queueAlertAnswer({0, true});
    LaunchPrompt::offerIfNeeded("launch");
    EXPECT_FALSE(LaunchPrompt::enabled());
    EXPECT_EQ(Installer::defaults().object(std::string(LaunchPrompt::key)), PlistNode(false));

    finishSwitch();
    EXPECT_EQ(Installer::currentSelection(), Installer::Selection::ours());
    ASSERT_EQ(dialogs.alertsShown().size(), 2u);
    EXPECT_EQ(dialogs.alertsShown()[1],
              (AlertRequest{AlertRequest::Style::Informational,
                            "Lumora is now your screen saver.",
                            "Open General \u2192 Screen saver in Lumora to start it or pick an effect.",
                            {"OK"},
                            false,
                            ""}));

    choose(dict({{"Provider", "default"}}));
    LaunchPrompt::resetMemory();
    LaunchPrompt::offerIfNeeded("active");
    EXPECT_EQ(dialogs.alertsShown().size(), 2u);
}

TEST_F(LaunchPromptTest, AFailedSwitchOffersTheScreenSaverSettings) {
    // The store goes away while the offer is up, so the switch cannot write it.
    dialogs.whileShowing = [] { platform::Files::removeAll(Installer::wallpaperStore()); };
    dialogs.queueAlertAnswer(kUse);
    dialogs.queueAlertAnswer(kUse);
    platform::LogCapture log;
    LaunchPrompt::offerIfNeeded("launch");
    EXPECT_TRUE(LaunchPrompt::enabled());  // the box was not ticked

    finishSwitch();
    ASSERT_EQ(dialogs.alertsShown().size(), 2u);
    EXPECT_EQ(dialogs.alertsShown()[1],
              (AlertRequest{AlertRequest::Style::Warning,
                            "macOS didn\u2019t switch the screen saver.",
                            "Choose Lumora yourself in System Settings \u2192 Screen Saver. The General page in Lumora "
                            "shows how.",
                            {"Open Screen Saver Settings\u2026", "Cancel"},
                            false,
                            ""}));
    EXPECT_TRUE(log.contains(
        "open x-apple.systempreferences:com.apple.Wallpaper-Settings.extension -> no System Settings pane here"));
}

TEST_F(LaunchPromptTest, EveryGateKeepsTheOfferAway) {
    struct Gate {
        const char* what;
        std::function<void()> close;
    };
    const std::string installed = Installer::installedURL();
    std::optional<platform::MainBundle::ScopedOverride> noSaverInApp;
    const std::vector<Gate> gates = {
        {"offer turned off", [] { LaunchPrompt::setEnabled(false); }},
        {"setup not done", [] { Installer::setSetupDone(false); }},
        {"installed saver older", [&] { writeBundle(installed, "6"); }},
        {"installed saver newer", [&] { writeBundle(installed, "12"); }},
        {"saver not installed", [&] { platform::Files::removeAll(installed); }},
        {"no saver in the app", [&] { noSaverInApp.emplace(scratch.root() + "/Bare.app"); }},
        {"store unreadable", [] { testsupport::writeFile(Installer::wallpaperStore(), "bplist00"); }},
        {"store without a slot", [] { testsupport::writeFile(Installer::wallpaperStore(), binary(dict({}))); }},
        {"Lumora already chosen", [&] { choose(ourSaver()); }},
    };
    for (const auto& gate : gates) {
        gate.close();
        LaunchPrompt::offerIfNeeded("launch");
        EXPECT_TRUE(dialogs.alertsShown().empty()) << gate.what;

        // Open it again: the offer now shows.
        LaunchPrompt::setEnabled(true);
        Installer::setSetupDone(true);
        writeBundle(installed, "7");
        noSaverInApp.reset();
        choose(dict({{"Provider", "default"}}));
        LaunchPrompt::resetMemory();
        LaunchPrompt::offerIfNeeded("launch");
        EXPECT_EQ(dialogs.alertsShown().size(), 1u) << gate.what;
        dialogs = DialogsWithSideEffect();
        LaunchPrompt::resetMemory();
    }
}

TEST_F(LaunchPromptTest, AnOfferOnScreenIsNotShownASecondTime) {
    // While the offer is up, another saver gets chosen and the app becomes active.
    dialogs.whileShowing = [this] {
        choose(otherSaver("Aurora"));
        LaunchPrompt::offerIfNeeded("active");
    };
    LaunchPrompt::offerIfNeeded("launch");
    EXPECT_EQ(dialogs.alertsShown().size(), 1u);

    LaunchPrompt::offerIfNeeded("active");  // closed now: the new choice is offered
    EXPECT_EQ(dialogs.alertsShown().size(), 2u);
}

TEST_F(LaunchPromptTest, ConfirmSwitchAsksUnlessTurnedOff) {
    const AlertRequest named{AlertRequest::Style::Informational,
                             "Aurora is your current screen saver.",
                             "Switch to Lumora? Otherwise this effect is only remembered for when you switch.",
                             {"Use Lumora", "Not Now"},
                             true,
                             "Don\u2019t ask again"};
    EXPECT_FALSE(LaunchPrompt::confirmSwitch("Aurora"));  // unanswered: the last button, "Not Now"
    ASSERT_EQ(dialogs.alertsShown().size(), 1u);
    EXPECT_EQ(dialogs.alertsShown()[0], named);

    dialogs.queueAlertAnswer(kUse);
    EXPECT_TRUE(LaunchPrompt::confirmSwitch(std::nullopt));
    EXPECT_EQ(dialogs.alertsShown()[1].messageText, "Lumora isn\u2019t your current screen saver.");
    EXPECT_TRUE(LaunchPrompt::confirmOnUse());

    dialogs.queueAlertAnswer({1, true});  // "Not Now" with the box ticked
    EXPECT_FALSE(LaunchPrompt::confirmSwitch("Aurora"));
    EXPECT_EQ(Installer::defaults().object(std::string(LaunchPrompt::confirmKey)), PlistNode(false));

    EXPECT_TRUE(LaunchPrompt::confirmSwitch("Aurora"));  // turned off: true without asking
    EXPECT_EQ(dialogs.alertsShown().size(), 3u);
}

TEST_F(LaunchPromptTest, PreferencesThatAreNotBooleansReadAsOn) {
    auto defaults = Installer::defaults();
    for (const PlistNode& stored : {PlistNode("NO"), PlistNode(0), PlistNode(PlistArray{})}) {
        defaults.set(std::string(LaunchPrompt::key), stored);
        defaults.set(std::string(LaunchPrompt::confirmKey), stored);
        EXPECT_TRUE(LaunchPrompt::enabled());
        EXPECT_TRUE(LaunchPrompt::confirmOnUse());
    }
    LaunchPrompt::setEnabled(false);
    LaunchPrompt::setConfirmOnUse(false);
    EXPECT_FALSE(LaunchPrompt::enabled());
    EXPECT_FALSE(LaunchPrompt::confirmOnUse());
    EXPECT_EQ(defaults.object(std::string(LaunchPrompt::key)), PlistNode(false));
}
