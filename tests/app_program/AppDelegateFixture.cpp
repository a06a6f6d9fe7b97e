#include "tests/app_program/AppDelegateFixture.h"

#include "app/settings/views/SettingsWindowController.h"
#include "platform/gui/AppState.h"
#include "shared/SharedFolder.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QFuture>
#include <QMenu>
#include <QMenuBar>

namespace programtests {

AppDelegateTest::AppDelegateTest() {
    SettingsWindowController::prepareApplication(*qApp);
    testsupport::writeFile(SharedFolder::settingsFile(), "{}");
    platform::AppState::shared().setActiveForTesting(false);
}

AppDelegateTest::~AppDelegateTest() {
    delegate.reset();
    setupWindow.reset();
    platform::AppState::shared().setActiveForTesting(std::nullopt);
}

AppDelegate::Services AppDelegateTest::services() {
    AppDelegate::Services services;
    services.settings.previewRunning = [] { return false; };
    services.settings.startPreview = [](const EffectInfo&, std::function<void()>) { return false; };
    services.settings.snapshot = [] { return QtFuture::makeReadyFuture(); };
    services.settings.stopLivePreview = [](const std::string&) {};
    services.settings.startSaver = [] {};
    services.setup.show = [this](std::function<void()> onDone) {
        journal.push_back("setup");
        setupVisible = true;
        setupDone = std::move(onDone);
        if (!setupWindow) {
            setupWindow = std::make_unique<QWidget>();
            new QVBoxLayout(setupWindow.get());
        }
        setupWindow->show();
    };
    services.setup.isVisible = [this] { return setupVisible; };
    services.setup.window = [this] { return setupWindow.get(); };
    services.offerLaunchPrompt = [this](const std::string& reason) { journal.push_back("prompt " + reason); };
    services.copyDiagnostics = [this] { journal.push_back("diagnostics"); };
    return services;
}

AppDelegate& AppDelegateTest::launch(const QStringList& arguments, bool needsSetup) {
    delegate = std::make_unique<AppDelegate>(needsSetup, arguments, services());
    delegate->applicationDidFinishLaunching();
    delegate->applicationDidShowFirstWindow();
    return *delegate;
}

std::vector<std::string> menuLines(const QMenuBar& bar) {
    std::vector<std::string> lines;
    for (const QAction* top : bar.actions()) {
        const QMenu* menu = top->menu();
        if (!menu) continue;
        for (const QAction* item : menu->actions()) {
            std::string line = menu->title().toStdString() + ": ";
            if (item->isSeparator()) {
                line += "-";
            } else {
                line += item->text().toStdString();
                if (!item->shortcut().isEmpty()) line += " " + item->shortcut().toString().toStdString();
            }
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace programtests
