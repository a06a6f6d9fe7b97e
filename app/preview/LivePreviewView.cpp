#include "app/preview/LivePreviewView.h"

#include "app/foundation/HelperLog.h"
#include "app/foundation/NorvaSettingsFile.h"
#include "app/preview/LiveGuard.h"
#include "app/preview/LivePrefs.h"
#include "app/preview/SaverPreview.h"
#include "platform/gui/AppState.h"
#include "platform/gui/LayerPainter.h"
#include "platform/gui/WindowVisibility.h"
#include "platform/saver/GenericDesktop.h"
#include "platform/saver/RenderView.h"
#include "platform/saver/SceneView.h"
#include "platform/saver/ScreenSaverView.h"
#include "shared/NorvaGrade.h"
#include "shared/NorvaWatermark.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr unsigned kFillsSuperview = platform::ViewWidthSizable | platform::ViewHeightSizable;

struct Counters {
    QPointer<LivePreviewView> current;
    int starts = 0;
    int stops = 0;
    std::vector<QPointer<QWidget>> stopped;  // one per stopped effect view, never pruned
};

Counters& counters() {
    static Counters all;
    return all;
}

}  // namespace

LivePreviewView::LivePreviewView(const QRectF& frame) : platform::View(frame) { setOpaque(true); }

LivePreviewView::~LivePreviewView() {
    dropObservers();
    stopEffect("page closed");
}

LivePreviewView* LivePreviewView::current() { return counters().current; }
int LivePreviewView::starts() { return counters().starts; }
int LivePreviewView::stops() { return counters().stops; }
int LivePreviewView::alive() {
    int count = 0;
    for (const auto& view : counters().stopped) count += view ? 1 : 0;
    return count;
}

std::optional<std::string> LivePreviewView::effectID() const {
    if (!child_ || !effect_) return std::nullopt;
    return effect_->id;
}

bool LivePreviewView::canRun() const {
    if (shut_ || !effect_) return false;
    QWidget* window = enclosingWindow();
    if (!window) return false;
    if (bounds().width() < 2 || bounds().height() < 2) return false;
    const auto* visibility = platform::WindowVisibility::of(window);
    return visibility && visibility->isSeen() && !SaverPreview::shared().isRunning();
}

void LivePreviewView::configure(const EffectInfo& effect, const std::string& fingerprint) {
    const bool sameEffect = effect_ && effect_->id == effect.id;
    const bool sameFingerprint = fingerprint == fingerprint_;
    effect_ = effect;
    fingerprint_ = fingerprint;
    if (!sameEffect) {
        poster_ = QImage();
        posterCovers_ = QSize();
        fitPoster();
        update();
        stopEffect("switch");
        startIfReady();
        return;
    }
    if (sameFingerprint || !child_) return;
    restartItem_.cancel();
    restartItem_ = platform::MainQueue::after(kRestartDelay, this, [this] { restartWithNewSettings(); });
}

void LivePreviewView::restartWithNewSettings() {
    // The same build starts again at once, so its in-flight note stays between the stop and the
    // start (the start writes it again) and is erased only when the start does not happen.
    stopRunning("settings changed", NoteAfterStop::keep);
    startIfReady();
    if (!child_) LiveGuard::shared().end();
}

void LivePreviewView::startIfReady() {
    if (child_ || !canRun()) return;
    if (auto* other = counters().current.data(); other && other != this)
        other->stopEffect("another live preview started");

    // Before the effect's code runs, so that it draws over the generic desktop picture.
    platform::GenericDesktop::setAskedFor(true);
    auto made = LiveGuard::shared().makeEffectView(*effect_, bounds());
    if (!made.view) {
        platform::GenericDesktop::setAskedFor(false);  // a launch value of "1" still holds
        if (made.failure == LiveGuard::StartFailure::cannotLoad)
            helperLog().error("helper live preview: cannot load %{public}s", effect_->id);
        else
            helperLog().error("helper live preview: init failed");
        return;
    }

    auto* holder = new platform::View(bounds());
    holder->setAutoresizingMask(kFillsSuperview);
    platform::ScreenSaverView* child = made.view.release();
    child->setAutoresizingMask(kFillsSuperview);
    holder->addSubview(child);
    const platform::Dictionary settings = NorvaSettingsFile::read();
    NorvaGrade::install(holder, settings);
    NorvaWatermark::install(holder, settings);
    addSubview(holder);
    holder_ = holder;
    child_ = child;

    counters().current = this;
    ++counters().starts;
    child->startAnimation();
    startTicking();
    helperLog().log("helper live preview start %{public}s %{public}ldx%{public}ld", effect_->id,
                    static_cast<long>(bounds().width()), static_cast<long>(bounds().height()));
    applyActivity();
}

void LivePreviewView::stopEffect(const std::string& reason) { stopRunning(reason, NoteAfterStop::erase); }

void LivePreviewView::stopRunning(const std::string& reason, NoteAfterStop note) {
    restartItem_.cancel();
    pauseTimer_.stop();
    frameTicker_.stop();
    frozen_.clear();
    if (!child_) return;

    platform::ScreenSaverView* child = child_;
    platform::View* holder = holder_;
    child_ = nullptr;
    holder_ = nullptr;
    child->stopAnimation();
    child->removeFromSuperview();
    holder->removeFromSuperview();
    // Released on the next turn of the event loop, never inside the delivery that stopped them.
    child->deleteLater();
    holder->deleteLater();

    counters().stopped.emplace_back(child);
    ++counters().stops;
    if (counters().current == this) {
        counters().current = nullptr;
        platform::GenericDesktop::setAskedFor(false);  // a launch value of "1" still holds
    }
    if (note == NoteAfterStop::erase) LiveGuard::shared().end();
    helperLog().log("helper live preview stop (%{public}s)", reason);
}

void LivePreviewView::shutdown() {
    shut_ = true;
    stopEffect("page closed");
    dropObservers();
}

void LivePreviewView::setFrameSize(const QSizeF& size) {
    platform::View::setFrameSize(size);
    fitPoster();
    if (!child_) startIfReady();
}

void LivePreviewView::fitPoster() {
    const QSize cover = (bounds().size() * devicePixelRatioF()).toSize();
    if (!effect_ || cover.isEmpty()) return;
    if (posterCovers_.isValid() && cover.width() <= posterCovers_.width() && cover.height() <= posterCovers_.height())
        return;
    poster_ = effect_->preview.imageToCover(cover).value_or(QImage());
    posterCovers_ = cover;
}

void LivePreviewView::dropObservers() {
    for (const auto& connection : observers_) disconnect(connection);
    observers_.clear();
}

void LivePreviewView::viewDidMoveToWindow() {
    dropObservers();
    QWidget* window = enclosingWindow();
    if (!window) {
        stopEffect("left the window");
        return;
    }
    if (auto* visibility = platform::WindowVisibility::of(window)) {
        const auto followWindow = [this] {
            if (canRun())
                startIfReady();
            else
                stopEffect("hidden");
        };
        observers_.push_back(connect(visibility, &platform::WindowVisibility::occlusionChanged, this, followWindow));
        observers_.push_back(connect(visibility, &platform::WindowVisibility::miniaturized, this, followWindow));
        observers_.push_back(connect(visibility, &platform::WindowVisibility::deminiaturized, this, followWindow));
        observers_.push_back(connect(visibility, &platform::WindowVisibility::willClose, this,
                                     [this] { stopEffect("window closed"); }));
    }
    auto& app = platform::AppState::shared();
    observers_.push_back(connect(&app, &platform::AppState::becameActive, this, [this] { applyActivity(); }));
    observers_.push_back(connect(&app, &platform::AppState::resignedActive, this, [this] { applyActivity(); }));
    startIfReady();
}

void LivePreviewView::applyActivity() {
    if (!child_) return;
    if (!platform::AppState::shared().isActive() && !LivePrefs::runInBackground()) {
        frameTicker_.stop();
        freeze();
        if (!pauseTimer_.isRunning()) pauseTimer_.start(kRefreezeInterval, this, [this] { freeze(); });
        return;
    }
    pauseTimer_.stop();
    resumeFrozen();
    if (!frameTicker_.isRunning()) startTicking();
}

void LivePreviewView::startTicking() {
    constexpr double kShortestInterval = 1.0 / 120.0;
    const double interval = std::max(child_->animationTimeInterval(), kShortestInterval);
    frameTicker_.start(interval, this, [this] {
        if (child_) child_->animateOneFrame();
    });
}

void LivePreviewView::freeze() {
    if (!holder_) return;
    std::vector<QWidget*> work{holder_};
    while (!work.empty()) {
        QWidget* widget = work.back();
        work.pop_back();
        if (auto* render = qobject_cast<platform::RenderView*>(widget); render && !render->isPaused()) {
            render->setPaused(true);
            frozen_.emplace_back(render);
        } else if (auto* scene = qobject_cast<platform::SceneView*>(widget);
                   scene && (scene->isPlaying() || scene->rendersContinuously())) {
            scene->setPlaying(false);
            scene->setRendersContinuously(false);
            frozen_.emplace_back(scene);
        }
        for (QObject* child : widget->children())
            if (auto* subview = qobject_cast<QWidget*>(child)) work.push_back(subview);
    }
}

void LivePreviewView::resumeFrozen() {
    for (const auto& widget : frozen_) {
        if (auto* render = qobject_cast<platform::RenderView*>(widget.data())) {
            render->setPaused(false);
        } else if (auto* scene = qobject_cast<platform::SceneView*>(widget.data())) {
            scene->setRendersContinuously(true);
            scene->setPlaying(true);
        }
    }
    frozen_.clear();
}

void LivePreviewView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (poster_.isNull()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(platform::contentsRect(poster_.size(), 1.0, rect(), platform::ContentsGravity::ResizeAspectFill),
                      poster_);
}
