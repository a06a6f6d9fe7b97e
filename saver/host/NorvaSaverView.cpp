#include "saver/host/NorvaSaverView.h"

#include "saver/host/NorvaDisplay.h"
#include "saver/host/RebuildRule.h"
#include "shared/NorvaBackdrop.h"
#include "shared/NorvaPrefs.h"

#include "platform/core/Clock.h"
#include "platform/gui/Screens.h"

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
