#include "app/system/views/SetupWindowController.h"

#include "app/system/InstallerDefaults.h"
#include "app/system/InstallerLoginItem.h"
#include "app/system/InstallerPaths.h"
#include "app/system/SetupModel.h"
#include "app/system/views/SetupView.h"
#include "app/ui/StatusStepRow.h"
#include "platform/core/Clock.h"
#include "platform/gui/AppState.h"
#include "platform/gui/CaptureAccess.h"
#include "platform/system/FileURL.h"
#include "platform/system/LoginItem.h"
#include "tests/app_system/InstallerTestFixture.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/WidgetSettle.h"
#include "tests/support/WallpaperStoreFixture.h"

#include <QApplication>
#include <QImage>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QThreadPool>
#include <QWindow>

#include <future>
#include <mutex>
#include <string>
#include <vector>

using installertests::InstallerTest;
using testsupport::plist::binary;
using testsupport::plist::dict;
namespace LoginItem = platform::LoginItem;

namespace {

int windowsTitled(const QString& title) {
    int count = 0;
    for (auto* widget : QApplication::topLevelWidgets()) count += widget->windowTitle() == title;
    return count;
}

// Green pixels (the done mark) in the status-symbol box of a step, in the window's picture.
int greenPixelsBeside(const QImage& picture, const ui::StatusStepRow* step, const QWidget* window) {
    const QPoint origin = step->mapTo(window, QPoint(0, 0));
    const qreal scale = picture.devicePixelRatio();
    int green = 0;
    for (int y = origin.y(); y < origin.y() + 26; ++y) {
        for (int x = origin.x(); x < origin.x() + 26; ++x) {
            const QColor pixel = picture.pixelColor(qRound(x * scale), qRound(y * scale));
            green += pixel.green() > 140 && pixel.red() < 110 && pixel.blue() < 130;
        }
    }
    return green;
}

// An app carrying a saver, another saver chosen (nothing is selected in the background), fake time.
class SetupWindowControllerTest : public InstallerTest {
protected:
    SetupWindowControllerTest() {
        useApp({.executable = "Lumora"});
        const std::string aurora = Installer::saversDir() + "/Aurora.saver";
        platform::Files::createFolders(aurora);
        const auto choice = testsupport::saverChoice(platform::FileURL::fromPath(aurora));
        const auto slot = dict({{"Content", dict({{"Choices", platform::PlistArray{choice}}})}});
        testsupport::writeFile(Installer::wallpaperStore(), binary(dict({{"Idle", slot}})));
        platform::AppState::shared().setActivationPolicy(platform::AppState::ActivationPolicy::accessory);
    }
    ~SetupWindowControllerTest() override { QThreadPool::globalInstance()->waitForDone(); }

    void finishPoolWork() { installertests::finishPoolWork(clock); }

    SetupView* view() const { return controller.window()->findChild<SetupView*>(); }
    QPushButton* doneButton() const {
        for (auto* button : view()->findChildren<QPushButton*>()) {
            if (button->text() == "Done") return button;
        }
        return nullptr;
    }

    platform::FakeClock clock;
    platform::CaptureAccess::ScopedAnswer capture{false};
    SetupWindowController controller;
};

TEST_F(SetupWindowControllerTest, ShowBuildsOneWindowInstallsAndMakesTheAppRegular) {
    EXPECT_EQ(controller.windowNumber(), std::nullopt);
    EXPECT_FALSE(controller.isVisible());

    controller.show();
    finishPoolWork();
    controller.show();
    finishPoolWork();
    EXPECT_EQ(windowsTitled("Lumora Setup"), 1);
    EXPECT_TRUE(controller.isVisible());
    EXPECT_TRUE(controller.windowNumber().has_value());
    EXPECT_EQ(controller.window()->width(), 560);
    EXPECT_TRUE(platform::Files::exists(Installer::installedURL()));
    EXPECT_EQ(platform::AppState::shared().activationPolicy(), platform::AppState::ActivationPolicy::regular);
    EXPECT_EQ(view()->saverStep()->detail(), "Installed and up to date.");  // read again by the second show

    controller.window()->close();
    EXPECT_FALSE(controller.isVisible());
    EXPECT_EQ(platform::AppState::shared().activationPolicy(), platform::AppState::ActivationPolicy::regular);
}

TEST_F(SetupWindowControllerTest, TheWindowStays560WideFitsItsContentAndIsCentredOnceItsLayoutsSettle) {
    controller.show();
    QWidget* window = controller.window();
    ASSERT_TRUE(testsupport::showAndSettle(*window));

    EXPECT_EQ(window->width(), SetupView::width);
    EXPECT_EQ(view()->geometry().width(), SetupView::width);
    // No spare space (it would open above the header): the window is as high as its content.
    EXPECT_EQ(window->height(), view()->layout()->totalHeightForWidth(SetupView::width));
    const QRect screen = window->screen()->availableGeometry();
    const QPoint offCentre = window->frameGeometry().center() - screen.center();
    EXPECT_LE(offCentre.manhattanLength(), 1) << offCentre.x() << ", " << offCentre.y();
}

TEST_F(SetupWindowControllerTest, ClosingMarksSetupDoneOnlyWithTheSaverInstalledAndStopsTheRefresh) {
    testsupport::writeFile(bundledSaver() + "/Contents/Resources/note.txt", "changed after sealing\n");
    controller.show();
    finishPoolWork();
    ASSERT_FALSE(platform::Files::exists(Installer::installedURL()));
    int onDoneRuns = 0;
    controller.onDone = [&] { ++onDoneRuns; };
    controller.window()->close();
    EXPECT_FALSE(Installer::setupDone());

    // Installed meanwhile by hand: the refresh has stopped, so the step does not see it.
    installSaverByHand("12");
    clock.advance(10.0);
    EXPECT_FALSE(view()->saverStep()->isOk());

    controller.show();
    finishPoolWork();
    controller.window()->close();
    EXPECT_TRUE(Installer::setupDone());
    EXPECT_EQ(onDoneRuns, 0);
}

TEST_F(SetupWindowControllerTest, DoneMarksSetupDoneRegistersTheLoginItemAgainWhenOnAndRunsOnDone) {
    leaveTestMode();
    for (const bool openAtLogin : {false, true}) {
        SCOPED_TRACE(openAtLogin);
        Installer::setSetupDone(false);
        Installer::setOpensAtLogin(openAtLogin);
        ASSERT_TRUE(LoginItem::unregisterApp());
        int onDoneRuns = 0;
        controller.onDone = [&] { ++onDoneRuns; };
        controller.show();
        finishPoolWork();

        doneButton()->click();
        EXPECT_TRUE(Installer::setupDone());
        EXPECT_FALSE(controller.isVisible());
        EXPECT_EQ(onDoneRuns, 1);
        EXPECT_EQ(LoginItem::status(),
                  openAtLogin ? LoginItem::Status::Enabled : LoginItem::Status::NotRegistered);
    }
}

TEST_F(SetupWindowControllerTest, PictureOfTheSetupWindow) {
    Installer::setOpensAtLogin(true);
    controller.show();
    finishPoolWork();
    QWidget* window = controller.window();
    const QImage picture = window->grab().toImage();
    const std::string folder = testsupport::buildDir() + "/test-pictures";
    platform::Files::createFolders(folder);
    EXPECT_TRUE(picture.save(QString::fromStdString(folder + "/setup-window.png")));

    EXPECT_GT(greenPixelsBeside(picture, view()->saverStep(), window), 20);  // installed: the done mark
    EXPECT_GT(greenPixelsBeside(picture, view()->loginStep(), window), 20);
    EXPECT_EQ(greenPixelsBeside(picture, view()->screenRecordingStep(), window), 0);
    EXPECT_EQ(greenPixelsBeside(picture, view()->choiceStep(), window), 0);  // another saver is chosen

    // The window grows with the choice's guide, and the whole view stays inside it.
    const int before = window->height();
    for (auto* button : view()->findChildren<QPushButton*>()) {
        if (button->text() == "How do I pick it in System Settings?") button->click();
    }
    // On X11 the new height is the one the server reports back, after any it reported for earlier
    // requests.
    EXPECT_TRUE(testsupport::waitUntil([&] { return window->height() > before; }))
        << "still " << window->height() << " px high";
    EXPECT_LE(doneButton()->mapTo(window, QPoint(0, doneButton()->height())).y(), window->height());
}

// An install that notes each start in a journal and then waits, on its pool thread, until the test
// opens the gate; it reports a fresh install.
class GatedInstall {
public:
    SetupModel::InstallWork work() {
        return [this] {
            {
                const std::lock_guard lock(mutex_);
                journal_.push_back("install");
            }
            opened_.wait();
            return SetupModel::InstallOutcome{SetupModel::installedMessage, std::nullopt};
        };
    }
    void open() {
        if (!isOpen_) gate_.set_value();
        isOpen_ = true;
    }
    std::vector<std::string> journal() {
        const std::lock_guard lock(mutex_);
        return journal_;
    }

private:
    std::promise<void> gate_;
    std::shared_future<void> opened_ = gate_.get_future().share();
    bool isOpen_ = false;
    std::mutex mutex_;
    std::vector<std::string> journal_;
};

class SetupWindowWhileInstalling : public SetupWindowControllerTest {
protected:
    ~SetupWindowWhileInstalling() override { install.open(); }  // never leave the pool waiting

    ui::StatusStepRow* saverStep() const { return gated.window()->findChild<SetupView*>()->saverStep(); }

    GatedInstall install;
    SetupWindowController gated{SetupModel::create(install.work())};
};

TEST_F(SetupWindowWhileInstalling, TheWindowIsUpAndSaysInstallingBeforeTheInstallEnds) {
    gated.show();
    gated.show();  // while one install runs, showing again starts no other
    EXPECT_TRUE(gated.isVisible());
    EXPECT_TRUE(testsupport::waitUntil([&] { return gated.window()->windowHandle()->isExposed(); }));
    EXPECT_EQ(saverStep()->detail(), "Installing\u2026");
    EXPECT_FALSE(saverStep()->isOk());
    EXPECT_FALSE(platform::Files::exists(Installer::installedURL()));

    install.open();
    finishPoolWork();
    EXPECT_EQ(install.journal(), std::vector<std::string>{"install"});
    EXPECT_EQ(saverStep()->detail(), "Installed in your Screen Savers folder.");
}

}  // namespace
