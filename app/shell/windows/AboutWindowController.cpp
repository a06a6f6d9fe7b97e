#include "app/shell/windows/AboutWindowController.h"

#include "app/foundation/Catalog.h"
#include "app/shell/ShotExit.h"
#include "app/shell/windows/AboutView.h"
#include "app/shell/windows/Appearance.h"
#include "app/ui/BringForward.h"
#include "app/ui/WindowPlacement.h"
#include "platform/core/Clock.h"
#include "platform/gui/AppState.h"
#include "platform/gui/WindowShots.h"

#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>

namespace {

using Policy = platform::AppState::ActivationPolicy;

constexpr double kShotDelaySeconds = 1.2;

// Ordinary document windows can become the main window; pop-ups, tool windows and dialogs cannot.
bool canBecomeMain(const QWidget& window) { return window.windowType() == Qt::Window; }

}  // namespace

AboutWindowController::AboutWindowController(QObject* parent) : QObject(parent) {}

AboutWindowController::~AboutWindowController() { delete window_.data(); }

void AboutWindowController::show() {
    if (!window_) makeWindow();
    platform::AppState::shared().setActivationPolicy(Policy::regular);
    ui::bringForward(*window_);
}

std::optional<unsigned long long> AboutWindowController::windowNumber() const {
    if (!window_) return std::nullopt;
    return static_cast<unsigned long long>(window_->winId());
}

void AboutWindowController::makeWindow() {
    auto* window = new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                            Qt::WindowCloseButtonHint);
    window->setWindowTitle(QStringLiteral("About ") + QString::fromStdString(Catalog::productName));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AboutView);
    // Fixed at the content's fitting size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->activate();
    window->setFixedSize(window->sizeHint());
    ui::centreOnPrimaryScreen(*window);
    window->installEventFilter(this);
    window_ = window;
}

bool AboutWindowController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Close) {
        // The window closes unless a later filter refuses; Qt gives no later notice of a close.
        if (event->isAccepted()) windowWillClose();
    }
    return QObject::eventFilter(watched, event);
}

void AboutWindowController::windowWillClose() {
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window_ || !other->isVisible()) continue;
        if (canBecomeMain(*other)) return;
    }
    platform::AppState::shared().setActivationPolicy(Policy::accessory);
}

AboutWindowController* AboutWindowController::screenshot(const std::string& pngPath, bool dark,
                                                         Photograph photograph) {
    if (!photograph)
        photograph = [](QWidget* window, const std::string& path) {
            ShotExit::finish(window && platform::WindowShots::capture(window->winId(), path), path);
        };
    // Lives until the event loop ends, which this mode brings about; it and its window go then,
    // while the window system is still there (not after the application object has shut it down).
    auto* controller = new AboutWindowController(qApp);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [controller] { delete controller; });
    const QPalette look = Appearance::palette(dark);
    QApplication::setPalette(look);
    platform::MainQueue::async(controller, [controller, look] {
        controller->makeWindow();
        controller->window_->setPalette(look);
        controller->window_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        controller->show();
    });
    platform::MainQueue::after(kShotDelaySeconds, controller, [controller, pngPath, photograph] {
        photograph(controller->window_, pngPath);
    });
    return controller;
}
