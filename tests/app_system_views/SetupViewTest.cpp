#include "app/system/views/SetupView.h"

#include "app/system/InstallerLoginItem.h"
#include "app/system/InstallerPaths.h"
#include "app/system/SetupModel.h"
#include "app/ui/StatusStepRow.h"
#include "platform/core/Clock.h"
#include "platform/gui/CaptureAccess.h"
#include "tests/app_system/InstallerTestFixture.h"
#include "tests/support/WallpaperStoreFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QThreadPool>

#include <memory>
#include <string>

using installertests::InstallerTest;
using testsupport::plist::binary;
using testsupport::plist::dict;

namespace {

const std::string kDamaged =
    "The screen saver inside Lumora is damaged (its signature does not check out). Download Lumora again.";

QPushButton* button(QWidget* in, const QString& title) {
    for (auto* each : in->findChildren<QPushButton*>()) {
        if (each->text() == title) return each;
    }
    return nullptr;
}

bool shown(QWidget* widget, QWidget* view) { return widget && widget->isVisibleTo(view); }

void chooseDefault() {
    const auto slot = dict({{"Content", dict({{"Choices", platform::PlistArray{dict({{"Provider", "default"}})}}})}});
    testsupport::writeFile(Installer::wallpaperStore(), binary(dict({{"Idle", slot}})));
}

// Test mode (no move step), an app carrying a saver, fake time, screen recording refused.
class SetupViewTest : public InstallerTest {
protected:
    SetupViewTest() { useApp(); }
    ~SetupViewTest() override { QThreadPool::globalInstance()->waitForDone(); }

    void finishPoolWork() { installertests::finishPoolWork(clock); }

    std::unique_ptr<SetupView> makeView() {
        return std::make_unique<SetupView>(*model, [this] { ++doneCount; });
    }

    platform::FakeClock clock;
    platform::CaptureAccess::ScopedAnswer capture{false};
    std::shared_ptr<SetupModel> model = SetupModel::create();
    int doneCount = 0;
};

TEST(SetupViewPlace, DiskImagesAndTranslocationAreTheDiskImageOtherwiseTheFolder) {
    const std::pair<std::string, std::string> cases[] = {
        {"/Volumes/Lumora 2.1/Lumora.app", "the disk image"},
        {"/private/var/folders/x/T/AppTranslocation/3F2A/d/Lumora.app", "the disk image"},
        {"/home/ana/Downloads/Lumora.app", "/home/ana/Downloads"},
        {"/opt/Volumes.d/Lumora.app", "/opt/Volumes.d"},
    };
    for (const auto& [path, place] : cases) EXPECT_EQ(SetupView::placeOf(path), place) << path;
}

TEST_F(SetupViewTest, TheMoveStepShowsOnlyOutsideTestModeAndOutsideApplications) {
    EXPECT_EQ(makeView()->moveStep(), nullptr);

    leaveTestMode();
    useApp();  // from a disk image: ".../Volumes/Lumora/Lumora.app"
    auto view = makeView();
    ASSERT_NE(view->moveStep(), nullptr);
    EXPECT_EQ(view->moveStep()->title(), "Move Lumora to Applications");
    EXPECT_EQ(view->moveStep()->detail(),
              "It is running from the disk image. Keep it in Applications so it can start at login and update "
              "cleanly.");
    EXPECT_EQ(view->moveStep()->shownSymbol(), "folder");

    // A file where the Applications folder belongs, so the copy fails: the sentence in red under
    // the button; the app stays.
    testsupport::writeFile(platform::Paths::system("/Applications"), "not a folder");
    button(view->moveStep(), "Move to Applications")->click();
    ASSERT_TRUE(view->moveError().has_value());
    bool messageShown = false;
    for (auto* label : view->moveStep()->findChildren<QLabel*>())
        messageShown |= label->text().toStdString() == *view->moveError() && label->isVisibleTo(view.get());
    EXPECT_TRUE(messageShown);

    const std::string downloads = scratch.root() + "/Downloads/Lumora.app";
    platform::MainBundle::ScopedOverride fromDownloads(downloads);
    EXPECT_EQ(makeView()->moveStep()->detail().toStdString(),
              "It is running from " + scratch.root() +
                  "/Downloads. Keep it in Applications so it can start at login and update cleanly.");

    platform::MainBundle::ScopedOverride fromApplications(platform::Paths::system("/Applications/Lumora.app"));
    EXPECT_EQ(makeView()->moveStep(), nullptr);
}

TEST_F(SetupViewTest, TheSaverStepSaysInstallingWhileAnInstallRunsThenItsErrorOrMessage) {
    auto view = makeView();
    auto* step = view->saverStep();
    auto* tryAgain = button(step, "Try Again");
    EXPECT_EQ(step->title(), "Screen saver");
    EXPECT_EQ(step->detail(), "Installing\u2026");
    EXPECT_FALSE(shown(tryAgain, view.get()));
    EXPECT_EQ(step->shownSymbol(), "sparkles.tv");

    testsupport::writeFile(bundledSaver() + "/Contents/Resources/note.txt", "changed after sealing\n");
    model->install();
    EXPECT_EQ(step->detail(), "Installing\u2026");
    finishPoolWork();
    EXPECT_EQ(step->detail().toStdString(), kDamaged);
    EXPECT_TRUE(shown(tryAgain, view.get()));
    EXPECT_FALSE(step->isOk());

    useApp();
    tryAgain->click();
    EXPECT_EQ(step->detail(), "Installing\u2026");
    EXPECT_FALSE(shown(tryAgain, view.get()));
    finishPoolWork();
    EXPECT_EQ(step->detail(), "Installed in your Screen Savers folder.");
    EXPECT_FALSE(shown(tryAgain, view.get()));
    EXPECT_TRUE(step->isOk());
    EXPECT_EQ(step->shownSymbol(), "checkmark.circle.fill");

    // A later attempt says "Installing…" too, not the message of the one before.
    platform::Files::removeAll(Installer::installedURL());
    testsupport::writeFile(bundledSaver() + "/Contents/Resources/note.txt", "changed after sealing\n");
    model->install();
    EXPECT_EQ(step->detail(), "Installing\u2026");
    finishPoolWork();
    EXPECT_EQ(step->detail().toStdString(), kDamaged);
}

TEST_F(SetupViewTest, TheScreenRecordingStepHasTwoTexts) {
    auto view = makeView();
    auto* step = view->screenRecordingStep();
    EXPECT_EQ(step->title(), "Let effects use your desktop");
    EXPECT_EQ(step->detail(),
              "Effects play over a picture of your desktop. That needs Screen Recording permission for Lumora; the "
              "picture stays on this Mac. Without it they use your wallpaper.");
    EXPECT_TRUE(shown(button(step, "Allow Screen Recording\u2026"), view.get()));
    EXPECT_TRUE(shown(button(step, "Open Privacy Settings"), view.get()));

    platform::CaptureAccess::ScopedAnswer granted(true);
    model->refresh();
    EXPECT_EQ(step->detail(),
              "Screen Recording is allowed. Effects melt, rain on and fold a fresh picture of your real desktop.");
    EXPECT_FALSE(shown(button(step, "Allow Screen Recording\u2026"), view.get()));
    EXPECT_TRUE(step->isOk());
}

TEST_F(SetupViewTest, TheLoginStepIsDoneOrNeutralAndItsSwitchSetsTheWish) {
    Installer::setOpensAtLogin(false);
    model = SetupModel::create();
    auto view = makeView();
    auto* step = view->loginStep();
    auto* toggle = step->findChild<QCheckBox*>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->text(), "Open Lumora at login");
    EXPECT_EQ(step->shownSymbol(), "circle");
    EXPECT_FALSE(toggle->isChecked());

    toggle->click();
    EXPECT_TRUE(Installer::opensAtLogin());
    EXPECT_EQ(step->shownSymbol(), "checkmark.circle.fill");

    model->setLogin(false);  // shown, without writing again
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(step->shownSymbol(), "circle");
}

TEST_F(SetupViewTest, TheChoiceStepFollowsTheModelsSelectionAndDoneRunsTheAction) {
    auto view = makeView();
    EXPECT_EQ(view->choiceStep()->title(), "Use Lumora as your screen saver");
    EXPECT_EQ(view->choiceStep()->detail(),
              "macOS keeps this choice in System Settings \u2192 Screen Saver. Lumora sets it for you when it can; "
              "otherwise pick it there once.");
    EXPECT_FALSE(view->choiceStep()->isOk());

    chooseDefault();
    model->install();  // installs, then selects in the background
    finishPoolWork();
    EXPECT_TRUE(view->choiceStep()->isOk());

    button(view.get(), "Done")->click();
    EXPECT_EQ(doneCount, 1);

    // Return presses Done, also from a button that does not take it itself.
    QKeyEvent returnKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(button(view.get(), "Open Privacy Settings"), &returnKey);
    EXPECT_EQ(doneCount, 2);
}

}  // namespace
