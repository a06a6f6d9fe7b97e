// Every window the app brings forward (settings, setup, About, Help) comes back from minimised, as
// "Hide" and the title bar's minimise leave it. On X11 a stand-in window manager iconifies the
// window for real (unmapped, WM_STATE Iconic); elsewhere Qt's window state stands for it.
#include "app/foundation/SettingsModel.h"
#include "app/settings/views/SettingsWindowController.h"
#include "app/shell/windows/AboutWindowController.h"
#include "app/shell/windows/HelpBook.h"
#include "app/system/SetupModel.h"
#include "app/system/views/SetupWindowController.h"
#include "platform/core/Clock.h"
#include "platform/gui/CaptureAccess.h"
#include "shared/SharedFolder.h"
#include "tests/app_shell_windows/WindowsFixture.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/MinimisingWindowManager.h"

#include <QApplication>
#include <QFuture>
#include <QThreadPool>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace {

SettingsWindowController::Services quietSettingsServices() {
    SettingsWindowController::Services services;
    services.previewRunning = [] { return false; };
    services.startPreview = [](const EffectInfo&, std::function<void()>) { return false; };
    services.snapshot = [] { return QtFuture::makeReadyFuture(); };
    services.stopLivePreview = [](const std::string&) {};
    services.startSaver = [] {};
    services.showSetup = [] {};
    return services;
}

class BringForwardTest : public WindowsFixture {
protected:
    BringForwardTest() {
        SettingsWindowController::prepareApplication(*qApp);
        testsupport::writeFile(SharedFolder::settingsFile(), "{}");
    }
    ~BringForwardTest() override {
        HelpBook::resetForTesting();
        QThreadPool::globalInstance()->waitForDone();
    }

    platform::FakeClock clock;
    platform::CaptureAccess::ScopedAnswer capture{false};
};

TEST_F(BringForwardTest, EveryShowBringsTheWindowBackFromMinimisedMappedAndActive) {
    SettingsModel model;
    SettingsWindowController settings(model, quietSettingsServices());
    SetupWindowController setup(SetupModel::create([] { return SetupModel::InstallOutcome{}; }));
    AboutWindowController about;
    struct Case {
        const char* name;
        std::function<QWidget*()> show;
    };
    const Case cases[] = {
        {"settings", [&] {
             settings.show("general");
             return settings.window();
         }},
        {"setup", [&] {
             setup.show();
             return setup.window();
         }},
        {"About", [&] {
             about.show();
             return about.window();
         }},
        {"Help", [] { return HelpBook::show(); }},
    };
    testsupport::MinimisingWindowManager windowManager;
    using testsupport::MinimisingWindowManager;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* window = c.show();
        ASSERT_TRUE(testsupport::waitUntil([&] { return window->windowHandle()->isExposed(); }));
        window->showMinimized();
        if (windowManager.isRunning()) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return !MinimisingWindowManager::isViewable(*window); }));
        }
        ASSERT_TRUE(window->isMinimized());

        EXPECT_EQ(c.show(), window);
        EXPECT_TRUE(testsupport::waitUntil([&] {
            return !window->isMinimized() && MinimisingWindowManager::isViewable(*window) && window->isActiveWindow();
        })) << "minimised " << window->isMinimized() << ", viewable " << MinimisingWindowManager::isViewable(*window)
            << ", active " << window->isActiveWindow();
        window->hide();
    }
}

}  // namespace
