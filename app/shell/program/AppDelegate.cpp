#include "app/shell/program/AppDelegate.h"

#include "app/foundation/SettingsModel.h"
#include "app/diagnostics/Diagnostics.h"
#include "app/shell/menus/MainMenu.h"
#include "app/shell/menus/MenuBarController.h"
#include "app/shell/menus/WindowMenuBars.h"
#include "app/shell/program/FirstWindow.h"
#include "app/shell/windows/AboutWindowController.h"
#include "app/shell/url/UrlSchemeHandler.h"
#include "app/shell/windows/HelpBook.h"
#include "app/system/LaunchPrompt.h"
#include "app/system/views/SetupWindowController.h"
#include "platform/core/Clock.h"
#include "platform/gui/AppState.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

using platform::Termination::Reply;
using platform::Termination::Request;

AppDelegate::Services AppDelegate::Services::standard() {
    // One setup window for the whole app, made on first use.
    auto setup = std::make_shared<std::unique_ptr<SetupWindowController>>();
    auto controller = [setup]() -> SetupWindowController& {
        if (!*setup) *setup = std::make_unique<SetupWindowController>();
        return **setup;
    };
    return {.settings = SettingsWindowController::Services::standard(),
            .setup = {.show =
                          [controller](std::function<void()> onDone) {
                              controller().onDone = std::move(onDone);
                              controller().show();
                          },
                      .isVisible = [setup] { return *setup && (*setup)->isVisible(); },
                      .window = [setup]() -> QWidget* { return *setup ? (*setup)->window() : nullptr; }},
            .offerLaunchPrompt = [](const std::string& reason) { LaunchPrompt::offerIfNeeded(reason); },
            .copyDiagnostics = [] { Diagnostics::copyToClipboard(); }};
}

AppDelegate::AppDelegate(bool needsSetup, QStringList arguments, Services services, QObject* parent)
    : QObject(parent),
      needsSetup_(needsSetup),
      arguments_(std::move(arguments)),
      services_(std::move(services)),
      model_(std::make_unique<SettingsModel>()),
      about_(std::make_unique<AboutWindowController>()) {
    services_.settings.showSetup = [self = QPointer<AppDelegate>(this)] {
        if (self) self->showSetup();
    };
}

AppDelegate::~AppDelegate() {
    platform::Termination::setRules({});
    model_->onChange = nullptr;
}

SettingsWindowController& AppDelegate::settings() {
    if (!settings_) settings_ = std::make_unique<SettingsWindowController>(*model_, services_.settings);
    return *settings_;
}

MenuBarController& AppDelegate::menuBar() {
    if (!menuBar_) {
        const QPointer<AppDelegate> self(this);
        menuBar_ = std::make_unique<MenuBarController>(
            *model_, [self] { if (self) self->settings().show(); },
            [self](std::optional<std::string> effectID) {
                if (self) self->settings().preview(std::move(effectID));
            });
    }
    return *menuBar_;
}

void AppDelegate::applicationDidFinishLaunching() {
    model_->onChange = [self = QPointer<AppDelegate>(this)] {
        if (self) self->menuBar().sync();
    };
    windowMenuBars_ = std::make_unique<WindowMenuBars>(
        [this](const QWidget& window) { return wantsMainMenu(window); },
        [this](QMenuBar& bar) { fillMainMenu(bar); });
    platform::Termination::setRules([self = QPointer<AppDelegate>(this)](Request request) {
        return self ? self->shouldTerminate(request) : Reply::now;
    });
    connect(&platform::AppState::shared(), &platform::AppState::becameActive, this, &AppDelegate::becameActive);

    const FirstWindow::LaunchKind kind = FirstWindow::launchKind(arguments_);
    switch (FirstWindow::choose(kind, needsSetup_)) {
    case FirstWindow::Window::none:
        break;
    case FirstWindow::Window::setup:
        showSetup();
        launchWindow_ = services_.setup.window();
        break;
    case FirstWindow::Window::settings:
        settings().show();
        launchWindow_ = settings().window();
        offerLaunchPromptLater("launch", [] { return true; });
        break;
    }
    if (kind == FirstWindow::LaunchKind::url) openURLs(FirstWindow::urls(arguments_));
}

void AppDelegate::applicationDidShowFirstWindow() { menuBar().sync(); }

void AppDelegate::reopen() {
    settings().show();
    offerLaunchPromptLater("reopen", [this] { return !services_.setup.isVisible(); });
}

void AppDelegate::becameActive() {
    offerLaunchPromptLater("active", [this] {
        return !services_.setup.isVisible() && platform::AppState::shared().isActive();
    });
}

void AppDelegate::offerLaunchPromptLater(const std::string& reason, std::function<bool()> stillWanted) {
    platform::MainQueue::after(kLaunchPromptDelaySeconds, this, [this, reason, stillWanted = std::move(stillWanted)] {
        if (stillWanted()) services_.offerLaunchPrompt(reason);
    });
}

void AppDelegate::openURLs(const QStringList& urls) {
    const QPointer<AppDelegate> self(this);
    UrlSchemeHandler::Actions actions;
    actions.copyDiagnostics = services_.copyDiagnostics;
    actions.showSetup = [self] { if (self) self->showSetup(); };
    actions.refreshValues = [self] { if (self) self->model().refreshValues(); };
    actions.showSettings = [self](std::optional<std::string> page) {
        if (self) self->settings().show(std::move(page));
    };
    std::vector<std::string> list;
    for (const QString& url : urls) list.push_back(url.toStdString());
    UrlSchemeHandler::open(list, actions);
}

std::unique_ptr<QMenu> AppDelegate::dockMenu() { return menuBar().dockMenu(); }

Reply AppDelegate::shouldTerminate(Request request) {
    if (reallyQuit_ || request != Request::ordinary) return Reply::now;
    if (settings().isVisible()) {
        settings().close();
        return Reply::cancel;
    }
    return Reply::now;
}

void AppDelegate::showSetup() {
    services_.setup.show([self = QPointer<AppDelegate>(this)] {
        if (self) self->setupDone();
    });
}

void AppDelegate::setupDone() {
    model_->reload();
    settings().show();
}

void AppDelegate::showAbout() { about_->show(); }

void AppDelegate::showSettings() { settings().show(); }

void AppDelegate::quitCompletely() {
    reallyQuit_ = true;
    platform::Termination::terminate(Request::completely);
}

void AppDelegate::fillMainMenu(QMenuBar& bar) {
    const QPointer<AppDelegate> self(this);
    MainMenu::fill(bar, {.showAbout = [self] { if (self) self->showAbout(); },
                         .showSettings = [self] { if (self) self->showSettings(); },
                         .quitCompletely = [self] { if (self) self->quitCompletely(); }});
}

bool AppDelegate::wantsMainMenu(const QWidget& window) {
    if (settings_ && &window == settings_->window()) return true;
    if (&window == about_->window()) return true;
    if (&window == services_.setup.window()) return true;
    return &window == HelpBook::window();
}
