#include "saver/host/NorvaSaverView.h"

#include "saver/host/ConfigureSheet.h"
#include "saver/host/EffectChoice.h"
#include "saver/host/EffectLoader.h"
#include "saver/host/EffectStartedNotice.h"
#include "saver/host/NorvaDisplay.h"
#include "saver/host/RebuildRule.h"
#include "shared/NorvaBackdrop.h"
#include "shared/NorvaGrade.h"
#include "shared/NorvaPrefs.h"
#include "shared/NorvaWatermark.h"

#include "platform/core/Clock.h"
#include "platform/gui/Screens.h"
#include "platform/gui/Sheets.h"
#include "platform/gui/Workspace.h"
#include "platform/saver/Autoresizing.h"

#include <QUrl>
#include <QWidget>

namespace {

std::string whole(double value) { return std::to_string(static_cast<long long>(value)); }

// A window frame written as "{{x, y}, {width, height}}".
std::string rectText(const QRect& rect) {
    using std::to_string;
    return "{{" + to_string(rect.x()) + ", " + to_string(rect.y()) + "}, {" + to_string(rect.width()) + ", " +
           to_string(rect.height()) + "}}";
}

}  // namespace

NorvaSaverView::NorvaSaverView(const QRectF& frame, bool isPreview) : ScreenSaverView(frame, isPreview) {
    NorvaPrefs::probeOnce();
}

NorvaSaverView::~NorvaSaverView() = default;

std::vector<NorvaSaverView::Effect> NorvaSaverView::installedEffects() { return EffectDiscovery::installedEffects(); }

// ---- Run: start, stop, the wait until the view has settled, the build and the layout ----

void NorvaSaverView::startAnimation() {
    ScreenSaverView::startAnimation();
    teardown();
    running_ = true;
    effectID_.reset();
    ++generation_;
    pictures_ = std::make_unique<NorvaBackdrop::PictureCache>();
    addBackdrop();
    startWhenSettled(generation_, 0);
}

void NorvaSaverView::stopAnimation() {
    ScreenSaverView::stopAnimation();
    running_ = false;
    ++generation_;
    teardown();
    pictures_.reset();
}

void NorvaSaverView::animateOneFrame() {
    if (child_) child_->animateOneFrame();
}

bool NorvaSaverView::isSettled() const {
    return enclosingWindow() && RebuildRule::isUsable(bounds().size());
}

void NorvaSaverView::startWhenSettled(std::int64_t generation, double waited) {
    if (!running_ || generation != generation_ || child_) return;
    if (isSettled() || waited >= kSettleLimit) {
        build();
        return;
    }
    // The wait is the sum of the steps, not a clock reading: the 38th poll builds at the latest.
    platform::MainQueue::after(kSettlePollInterval, this, [this, generation, waited] {
        startWhenSettled(generation, waited + kSettlePollInterval);
    });
}

void NorvaSaverView::build() {
    builtDisplay_ = currentDisplay();
    builtSize_ = bounds().size();
    removeBackdrop();
    addBackdrop();
    loadEffect();
    if (child_) child_->startAnimation();
    setNeedsLayout(true);
    NorvaPrefs::note(buildLine());
}

std::string NorvaSaverView::buildLine() const {
    const QWidget* window = enclosingWindow();
    const bool windowHasScreen = window && platform::Screens::screenOf(window);
    return "host: display " + std::to_string(builtDisplay_) + " view " + whole(bounds().width()) + "x" +
           whole(bounds().height()) + " window " + (window ? rectText(window->frameGeometry()) : "none") +
           " windowScreen " + (windowHasScreen ? "true" : "false");
}

void NorvaSaverView::addBackdrop() {
    std::unique_ptr<platform::View> view =
        NorvaBackdrop::view(NorvaDisplay::screen(this), bounds(), isPreview(), pictures_.get());
    if (!view) return;
    backdrop_ = view.get();
    addSubview(view.release());
}

void NorvaSaverView::removeBackdrop() {
    if (!backdrop_) return;
    platform::View* view = backdrop_;
    backdrop_ = nullptr;
    view->removeFromSuperview();
    delete view;
}

void NorvaSaverView::teardown() {
    if (platform::ScreenSaverView* child = child_) {
        child_ = nullptr;
        child->stopAnimation();
        child->removeFromSuperview();
        delete child;  // its code stays loaded: bundles are never unloaded
    }
    removeBackdrop();
    for (platform::View* view : subviews()) {
        view->removeFromSuperview();
        delete view;
    }
}

void NorvaSaverView::layout() {
    ScreenSaverView::layout();
    NorvaDisplay::applyScale(NorvaDisplay::scale(this), this);
}

std::uint32_t NorvaSaverView::currentDisplay() const { return NorvaDisplay::id(NorvaDisplay::screen(this)); }

// ---- Effect: which one this run shows, loaded as the child view, the overlays over it and the
// start notification ----

void NorvaSaverView::loadEffect() {
    auto effect = EffectChoice::choose(installedEffects(), EffectChoice::wantedIdentifier(effectID_));
    if (!effect) return;
    std::unique_ptr<platform::ScreenSaverView> view = EffectLoader::makeEffectView(effect->url, bounds(), isPreview());
    if (!view) return;  // the backdrop stays alone; the choice is not retried

    view->setAutoresizingMask(platform::ViewWidthSizable | platform::ViewHeightSizable);
    child_ = view.get();
    addSubview(view.release());
    effectID_ = effect->id;

    const platform::Dictionary values = NorvaPrefs::fileValues();
    NorvaGrade::install(this, values);
    NorvaWatermark::install(this, values);
    if (EffectStartedNotice::isWanted(values, isPreview()))
        EffectStartedNotice::post(currentDisplay(), effect->name);
}

// ---- Rebuild after a size or display change: debounced, at most one in flight, and only when the
// aspect ratio moved by more than 1 % or the view reached another known display ----

void NorvaSaverView::setFrameSize(const QSizeF& size) {
    ScreenSaverView::setFrameSize(size);
    rebuildIfNeeded(RebuildRule::sizeReason(bounds().size()));
}

void NorvaSaverView::viewDidMoveToWindow() {
    ScreenSaverView::viewDidMoveToWindow();
    setNeedsLayout(true);
    rebuildIfNeeded(RebuildRule::displayReason);
}

bool NorvaSaverView::needsRebuild() const {
    return RebuildRule::needsRebuild(bounds().size(), builtSize_, currentDisplay(), builtDisplay_);
}

void NorvaSaverView::rebuildIfNeeded(const std::string& reason) {
    if (running_ && child_ && needsRebuild()) rebuildSoon(reason);
}

void NorvaSaverView::rebuildSoon(const std::string& reason) {
    if (!running_ || !child_ || rebuildPending_) return;
    rebuildPending_ = true;
    const std::int64_t generation = generation_;
    platform::MainQueue::after(kRebuildDelay, this, [this, generation, reason] {
        rebuildPending_ = false;
        if (!running_ || generation != generation_ || !child_ || !needsRebuild()) return;
        NorvaPrefs::note("host: rebuilding the effect (" + reason + ")");
        teardown();
        build();
    });
}

// ---- Configure sheet: its button opens the Lumora settings window through the app's URL scheme ----

QWidget* NorvaSaverView::configureSheet() {
    if (!sheet_) {
        sheet_ = ConfigureSheet::make(this, {[this](QWidget* sender) { openSettings(sender); },
                                             [this](QWidget* sender) { closeSheet(sender); }});
    }
    return sheet_.get();
}

void NorvaSaverView::openSettings(QWidget* sender) {
    const bool opened = platform::Workspace::openURL(QUrl(QStringLiteral("norvasavers://settings")));
    NorvaPrefs::note(std::string("open settings window -> ") + (opened ? "true" : "false"));
    closeSheet(sender);
}

void NorvaSaverView::closeSheet(QWidget* sender) {
    QWidget* window = sender ? sender->window() : nullptr;
    if (!window) return;
    platform::Sheets::end(window);
}
