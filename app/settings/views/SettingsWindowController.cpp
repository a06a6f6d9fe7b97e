#include "app/settings/views/SettingsWindowController.h"

#include "app/settings/views/SettingsView.h"
#include "app/settings/views/WindowFrameAutosave.h"
#include "app/ui/BringForward.h"
#include "app/ui/WindowPlacement.h"

#include "app/capture/DesktopSnapshots.h"
#include "app/foundation/Catalog.h"
#include "app/foundation/EffectInfo.h"
#include "app/foundation/SettingsModel.h"
#include "app/preview/LivePreviewView.h"
#include "app/preview/SaverPreview.h"
#include "app/system/StartScreenSaver.h"
#include "app/system/views/SetupWindowController.h"
#include "platform/core/Clock.h"
#include "platform/gui/AppState.h"

#include <QApplication>
#include <QEvent>
#include <QRandomGenerator>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr QSize kContentSize{900, 640};

using Policy = platform::AppState::ActivationPolicy;

// Runs `work` on the main thread once `future` has finished: at once when it has.
void whenFinished(QFuture<void> future, QObject* context, std::function<void()> work) {
    if (future.isFinished()) {
        work();
        return;
    }
    future.then(context, [work = std::move(work)] { work(); });
}

}  // namespace

SettingsWindowController::Services SettingsWindowController::Services::standard() {
    Services services;
    services.previewRunning = [] { return SaverPreview::shared().isRunning(); };
    services.startPreview = [](const EffectInfo& effect, std::function<void()> onEnd) {
        return SaverPreview::shared().start(effect, nullptr, std::move(onEnd));
    };
    services.snapshot = [] { return DesktopSnapshots::shared().snapshot(); };
    services.stopLivePreview = [](const std::string& reason) {
        if (LivePreviewView* live = LivePreviewView::current()) live->stopEffect(reason);
    };
    services.startSaver = [] { startScreenSaver(); };
    return services;
}

void SettingsWindowController::prepareApplication(QApplication& application) {
    application.setQuitOnLastWindowClosed(false);
}

SettingsWindowController::SettingsWindowController(SettingsModel& model, Services services, QObject* parent)
    : QObject(parent), model_(model), services_(std::move(services)) {}

SettingsWindowController::~SettingsWindowController() { delete window_.data(); }

void SettingsWindowController::show(std::optional<std::string> select) {
    model_.reloadChanges();
    std::optional<std::string> page = select ? std::move(select) : std::optional<std::string>(model_.active());
    if (page != model_.selection()) model_.setSelection(std::move(page));
    if (!window_) makeWindow();
    reshow();
}

void SettingsWindowController::makeWindow() {
    auto* window = new QWidget;
    window->setWindowTitle(QString::fromStdString(Catalog::productName) + QStringLiteral(" Settings"));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* content = new QVBoxLayout(window);
    content->setContentsMargins(0, 0, 0, 0);
    SettingsView::Actions actions{services_.startSaver,
                                  [self = QPointer<SettingsWindowController>(this)](std::optional<std::string> id) {
                                      if (self) self->preview(std::move(id));
                                  },
                                  [self = QPointer<SettingsWindowController>(this)] {
                                      if (self) self->showSetup();
                                  }};
    view_ = new SettingsView(model_, std::move(actions));
    content->addWidget(view_);
    window->setMinimumSize(view_->minimumSize());
    window->resize(kContentSize);
    ui::centreOnPrimaryScreen(*window);
    auto* autosave = new WindowFrameAutosave(window, kFrameAutosaveName);
    autosave->restore();
    window->installEventFilter(this);
    window_ = window;
}

void SettingsWindowController::reshow() {
    platform::AppState::shared().setActivationPolicy(Policy::regular);
    ui::bringForward(*window_);
}

void SettingsWindowController::close() {
    if (window_) window_->close();
}

bool SettingsWindowController::isVisible() const { return window_ && window_->isVisible(); }

bool SettingsWindowController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Close) {
        // The window closes unless a later filter refuses; Qt gives no later notice of a close.
        if (event->isAccepted()) windowWillClose();
    }
    return QObject::eventFilter(watched, event);
}

void SettingsWindowController::windowWillClose() {
    platform::AppState::shared().setActivationPolicy(Policy::accessory);
}

void SettingsWindowController::preview(std::optional<std::string> effectID) {
    if (services_.previewRunning()) return;
    const auto& effects = model_.effects();
    if (effects.empty()) return;
    const EffectInfo* chosen = nullptr;
    if (effectID) {
        for (const EffectInfo& effect : effects) {
            if (effect.id == *effectID) {
                chosen = &effect;
                break;
            }
        }
    }
    if (!chosen) chosen = &effects[QRandomGenerator::system()->bounded(static_cast<quint32>(effects.size()))];
    const bool wasVisible = isVisible();
    services_.stopLivePreview("full-screen preview");
    if (window_) window_->hide();
    platform::MainQueue::after(kPreviewDelaySeconds, this, [this, effect = *chosen, wasVisible] {
        if (model_.boolValue("genericDesktop")) {
            startPreview(effect, wasVisible);
            return;
        }
        whenFinished(services_.snapshot(), this, [this, effect, wasVisible] { startPreview(effect, wasVisible); });
    });
}

void SettingsWindowController::startPreview(const EffectInfo& effect, bool wasVisible) {
    QPointer<SettingsWindowController> self(this);
    const bool started = services_.startPreview(effect, [self, wasVisible] {
        if (self && wasVisible && self->window_) self->reshow();
    });
    if (!started && wasVisible && window_) reshow();
}

void SettingsWindowController::showSetup() {
    if (services_.showSetup) {
        services_.showSetup();
        return;
    }
    if (!setup_) setup_ = std::make_unique<SetupWindowController>();
    setup_->show();
}
