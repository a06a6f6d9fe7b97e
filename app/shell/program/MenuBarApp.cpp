#include "app/shell/program/MenuBarApp.h"

#include "app/capture/CameraEnv.h"
#include "app/capture/DesktopSnapshotTriggers.h"
#include "app/capture/DesktopSnapshots.h"
#include "app/capture/SaverSnapshotter.h"
#include "app/foundation/HelperLog.h"
#include "app/shell/program/AfterFirstExpose.h"
#include "app/shell/program/AppDelegate.h"
#include "app/shell/program/Program.h"
#include "app/shell/program/SecondLaunch.h"
#include "app/shell/program/SessionEnd.h"
#include "app/system/InstallerDefaults.h"
#include "app/system/InstallerLaunchCheck.h"
#include "app/system/InstallerLoginItem.h"
#include "app/system/InstallerStaleRepair.h"
#include "platform/capture/DisplayChangeWatcher.h"
#include "platform/gui/AppState.h"
#include "platform/gui/CaptureAccess.h"
#include "platform/system/SingleInstance.h"
#include "platform/system/UrlSchemeRegistration.h"

#include <QApplication>

MenuBarApp::MenuBarApp(QApplication& application, QStringList arguments, QObject* parent)
    : QObject(parent),
      arguments_(std::move(arguments)),
      sessionEnd_(std::make_unique<SessionEnd>(application)),
      displayChanges_(std::make_unique<platform::DisplayChangeWatcher>()),
      snapshotTriggers_(std::make_unique<DesktopSnapshotTriggers>(DesktopSnapshots::shared(), *displayChanges_)) {}

MenuBarApp::~MenuBarApp() = default;

NormalStartUp::Services MenuBarApp::services() {
    return {
        .launchCheck = [] { return Installer::launchCheck(); },
        .repairStaleSelection = [] { Installer::repairStaleSelection(); },
        .installDelegate = [this](bool needsSetup) { delegate_ = std::make_unique<AppDelegate>(needsSetup, arguments_); },
        .becomeAccessory =
            [] { platform::AppState::shared().setActivationPolicy(platform::AppState::ActivationPolicy::accessory); },
        .registerUrlScheme =
            [] {
                const auto registered = platform::UrlSchemeRegistration::ensureRegistered(
                    QCoreApplication::applicationFilePath().toStdString());
                if (!registered) helperLog().error("url scheme registration failed: %{public}s", registered.error());
            },
        .setupDone = [] { return Installer::setupDone(); },
        .captureAccessGranted = [] { return platform::CaptureAccess::preflight(); },
        .requestCaptureAccess = [] { platform::CaptureAccess::request(); },
        .opensAtLogin = [] { return Installer::opensAtLogin(); },
        .registerLoginItem = [] { (void)Installer::renewLoginItem(); },
        .startSnapshotTimer =
            [this] {
                snapshotTimer_.start(DesktopSnapshotTriggers::kTimerIntervalSeconds, this,
                                     [this] { snapshotTriggers_->tick(); });
            },
        .startSnapshotTriggers = [this] { snapshotTriggers_->start(); },
        .startCameraScheduler = [] { CameraEnv::startScheduler(); },
        .startSaverSnapshotter = [] { SaverSnapshotter::shared().start(); },
    };
}

void MenuBarApp::start(std::function<void()> afterLaunch) {
    NormalStartUp::run(services());
    platform::MainQueue::async(this, [this, afterLaunch = std::move(afterLaunch)] {
        Program::applyAppIcon();
        delegate_->applicationDidFinishLaunching();
        AfterFirstExpose::run(delegate_->launchWindow(), this, [this, afterLaunch] {
            delegate_->applicationDidShowFirstWindow();
            NormalStartUp::runAfterFirstWindow(services());
            if (afterLaunch) afterLaunch();
        });
    });
}

void MenuBarApp::listen(platform::SingleInstance& instance) {
    connect(&instance, &platform::SingleInstance::messageReceived, this, [this](const QByteArray& message) {
        if (delegate_) SecondLaunch::deliver(message, *delegate_);
    });
}
