#include "app/system/views/SetupWindowController.h"

#include "app/system/InstallerDefaults.h"
#include "app/system/InstallerLoginItem.h"
#include "app/system/InstallerPaths.h"
#include "app/system/SetupModel.h"
#include "app/system/views/SetupText.h"
#include "app/system/views/SetupView.h"
#include "app/ui/BringForward.h"
#include "app/ui/WindowPlacement.h"
#include "platform/core/Files.h"
#include "platform/gui/AppState.h"

#include <QEvent>
#include <QGuiApplication>
#include <QVBoxLayout>
#include <QWidget>

namespace {


}  // namespace

SetupWindowController::SetupWindowController(QObject* parent) : SetupWindowController(SetupModel::create(), parent) {}

SetupWindowController::SetupWindowController(std::shared_ptr<SetupModel> model, QObject* parent)
    : QObject(parent), model_(std::move(model)) {}

SetupWindowController::~SetupWindowController() { delete window_.data(); }

void SetupWindowController::show() {
    const bool first = !window_;
    if (first) makeWindow();
    platform::AppState::shared().setActivationPolicy(platform::AppState::ActivationPolicy::regular);
    ui::bringForward(*window_);
    // Centred again once the platform has put a frame around it.
    if (first) ui::centreOnPrimaryScreen(*window_);
    model_->start();
}

void SetupWindowController::makeWindow() {
    // Titled and closable; neither minimised nor resized.
    auto* window = new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                            Qt::WindowCloseButtonHint);
    window->setWindowTitle(QString::fromStdString(SetupText::windowTitle()));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* view = new SetupView(*model_, [controller = QPointer<SetupWindowController>(this)] {
        if (controller) controller->done();
    }, window);
    // The window keeps the view's own size, no taller than its content, and follows it when a step
    // grows (the choice's guide); the user cannot resize it.
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(view);
    // Centred at its settled size: styles polished (their fonts change text heights) and the
    // layout's fixed size applied.
    window->ensurePolished();
    layout->activate();
    ui::centreOnPrimaryScreen(*window);
    window->installEventFilter(this);
    window_ = window;
}

bool SetupWindowController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Close) windowWillClose();
    return QObject::eventFilter(watched, event);
}

void SetupWindowController::windowWillClose() {
    model_->stop();
    if (platform::Files::exists(Installer::installedURL())) Installer::setSetupDone(true);
}

void SetupWindowController::done() {
    Installer::setSetupDone(true);
    if (Installer::opensAtLogin()) Installer::setOpensAtLogin(true);
    if (window_) window_->close();
    if (onDone) onDone();
}

std::optional<unsigned long long> SetupWindowController::windowNumber() const {
    if (!window_) return std::nullopt;
    return static_cast<unsigned long long>(window_->winId());
}

bool SetupWindowController::isVisible() const { return window_ && window_->isVisible(); }
