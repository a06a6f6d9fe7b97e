#pragma once
// A test-mode home for the screen-saver choice: the installed Lumora.saver, a wallpaper store with
// one screen-saver slot whose choice a test sets, scripted dialogs and a fake clock.
#include "app/system/InstallerPaths.h"
#include "app/system/InstallerTestMode.h"
#include "platform/core/Clock.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Plist.h"
#include "platform/system/FileURL.h"
#include "platform/system/ScriptedDialogs.h"
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/WallpaperStoreFixture.h"

#include <gtest/gtest.h>

#include <QThreadPool>

namespace choicetests {

class SaverChoiceFixture : public ::testing::Test {
protected:
    SaverChoiceFixture() {
        Installer::rereadTestHome();
        platform::Files::createFolders(Installer::installedURL());
        chooseDefault();
    }
    ~SaverChoiceFixture() override {
        QThreadPool::globalInstance()->waitForDone();
        Installer::rereadTestHome();
    }

    void choose(const platform::PlistNode& choice) const {
        using testsupport::plist::dict;
        const platform::PlistNode slot = dict({{"Content", dict({{"Choices", platform::PlistArray{choice}}})}});
        testsupport::writeFile(Installer::wallpaperStore(), testsupport::plist::binary(dict({{"Idle", slot}})));
    }
    void chooseDefault() const { choose(testsupport::plist::dict({{"Provider", "default"}})); }
    void chooseOther(const std::string& name) const { choose(saver(Installer::saversDir() + "/" + name + ".saver")); }
    void chooseOurs() const { choose(saver(Installer::installedURL())); }

    // Every switch started so far ends, and its result arrives on the main thread.
    void finishSwitches() {
        QThreadPool::globalInstance()->waitForDone();
        clock.runDue();
    }

    testsupport::ScratchEnvironment scratch;

private:
    static platform::PlistNode saver(const std::string& bundle) {
        platform::Files::createFolders(bundle);
        return testsupport::saverChoice(platform::FileURL::fromPath(bundle));
    }
    platform::Env::ScopedOverride testHome_{"LUMORA_TEST_HOME", scratch.root() + "/testhome"};
    platform::Env::ScopedOverride noGuide_{"LUMORA_SHOW_GUIDE", std::nullopt};

protected:
    platform::ScriptedDialogs dialogs;
    platform::Dialogs::ScopedOverride dialogsInUse{dialogs};
    platform::FakeClock clock;
};

}  // namespace choicetests
