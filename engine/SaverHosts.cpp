#include "engine/SaverHosts.h"

#include "platform/gui/Screens.h"

#include <QScreen>

namespace engine {

std::vector<HostPlacement> fullScreenPlacements() { return placementsOfSize(QSize()); }

std::vector<HostPlacement> placementsOfSize(const QSize& size) {
    std::vector<HostPlacement> placements;
    for (QScreen* screen : platform::Screens::all()) {
        const QRect screenGeometry = screen->geometry();
        placements.push_back({screen, size.isEmpty() ? screenGeometry : QRect(screenGeometry.topLeft(), size)});
    }
    return placements;
}

SaverHosts::SaverHosts(HostWindowKind kind, bool isPreview, PacingRecorder* recorder)
    : kind_(kind), isPreview_(isPreview), recorder_(recorder) {}

SaverHosts::~SaverHosts() { stop(); }

platform::Status SaverHosts::create(const SaverClass& saver, const std::vector<HostPlacement>& placements) {
    std::vector<std::unique_ptr<HostWindow>> made;
    for (const HostPlacement& placement : placements) {
        auto window = std::make_unique<HostWindow>(kind_, placement.screen, placement.geometry);
        const QRectF frame(QPointF(0, 0), QSizeF(placement.geometry.size()));
        platform::ScreenSaverView* view = saver.principalClass->createScreenSaverView(frame, isPreview_);
        if (!view) return platform::Failure{"the saver's initialiser gave no view (" + saver.bundlePath + ")"};
        window->setView(view);
        made.push_back(std::move(window));
    }
    windows_ = std::move(made);
    return {};
}

void SaverHosts::show() {
    for (auto& window : windows_) {
        window->show();
        if (kind_ == HostWindowKind::FullScreen) window->raise();
    }
}

void SaverHosts::start(AfterTick afterTick) {
    if (started_) return;
    started_ = true;
    for (auto& window : windows_)
        if (auto* view = window->view()) view->startAnimation();
    for (std::size_t host = 0; host < windows_.size(); ++host) {
        HostWindow* window = windows_[host].get();
        auto ticker = std::make_unique<FrameTicker>(
            window,
            [window] {
                auto* view = window->view();
                return view ? view->animationTimeInterval() : 0.0;
            },
            [window, host, afterTick] {
                if (auto* view = window->view()) view->animateOneFrame();
                if (afterTick) afterTick(host);
            },
            recorder_);
        ticker->start();
        tickers_.push_back(std::move(ticker));
    }
}

void SaverHosts::stopTicking(std::size_t host) {
    if (host < tickers_.size()) tickers_[host]->stop();
}

void SaverHosts::stop() {
    if (!started_) return;
    started_ = false;
    for (auto& ticker : tickers_) ticker->stop();
    for (auto& window : windows_)
        if (auto* view = window->view()) view->stopAnimation();
    for (auto& window : windows_) window->hide();
}

std::uint32_t SaverHosts::displayID(std::size_t host) const {
    return platform::Screens::displayID(windows_[host]->intendedScreen());
}

double SaverHosts::animationTimeInterval() const {
    auto* view = windows_.empty() ? nullptr : windows_.front()->view();
    return FrameTicker::usableInterval(view ? view->animationTimeInterval() : 0.0);
}

}  // namespace engine
