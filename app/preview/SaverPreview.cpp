#include "app/preview/SaverPreview.h"

#include "app/foundation/HelperLog.h"
#include "app/foundation/NorvaSettingsFile.h"
#include "app/preview/PreviewWindow.h"
#include "platform/core/Clock.h"
#include "platform/gui/AppState.h"
#include "platform/saver/BundleLoader.h"
#include "platform/saver/ScreenSaverView.h"
#include "shared/NorvaGrade.h"
#include "shared/NorvaWatermark.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <numeric>

std::vector<int> previewScreenOrder(const std::vector<int>& leftEdges, int current) {
    std::vector<int> order(leftEdges.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if ((a == current) != (b == current)) return a == current;
        return leftEdges[a] < leftEdges[b];
    });
    return order;
}

namespace {

QList<QScreen*> screensInPreviewOrder() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* current = QApplication::activeWindow() ? QApplication::activeWindow()->screen() : nullptr;
    if (!current) current = QGuiApplication::primaryScreen();
    std::vector<int> leftEdges;
    int currentIndex = -1;
    for (int i = 0; i < screens.size(); ++i) {
        leftEdges.push_back(screens[i]->geometry().x());
        if (screens[i] == current) currentIndex = i;
    }
    QList<QScreen*> ordered;
    for (int index : previewScreenOrder(leftEdges, currentIndex)) ordered.append(screens[index]);
    return ordered;
}

std::string joinedNames(const QList<QScreen*>& screens) {
    std::string names;
    for (QScreen* screen : screens) names += (names.empty() ? "" : ", ") + screen->name().toStdString();
    return names;
}

bool isWatchedInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

}  // namespace

SaverPreview& SaverPreview::shared() {
    static SaverPreview* preview = new SaverPreview();  // lives as long as the process
    return *preview;
}

bool SaverPreview::start(const EffectInfo& effect, QScreen* screen, std::function<void()> onEnd) {
    if (isRunning()) return false;
    const auto loaded = platform::loadPrincipalClass(effect.url);
    if (!loaded) {
        helperLog().error("helper preview: cannot load %{public}s", effect.id);
        return false;
    }
    const QList<QScreen*> screens = screen ? QList<QScreen*>{screen} : screensInPreviewOrder();
    if (screens.isEmpty()) return false;
    const platform::Dictionary settings = NorvaSettingsFile::read();

    std::vector<QPointer<QWidget>> windows;
    std::vector<QPointer<platform::ScreenSaverView>> views;
    for (QScreen* target : screens) {
        auto* window = new PreviewWindow(target);
        platform::View* container = window->container();
        platform::ScreenSaverView* view = loaded->principalClass->createScreenSaverView(container->bounds(), false);
        if (!view) {
            delete window;
            helperLog().error("helper preview: init failed on %{public}s", target->name().toStdString());
            continue;
        }
        view->setAutoresizingMask(platform::ViewWidthSizable | platform::ViewHeightSizable);
        container->addSubview(view);
        NorvaGrade::install(container, settings);
        NorvaWatermark::install(container, settings);
        windows.emplace_back(window);
        views.emplace_back(view);
    }
    if (windows.empty()) return false;

    windows_ = std::move(windows);
    views_ = std::move(views);
    onEnd_ = std::move(onEnd);
    started_ = platform::Clock::now();
    moved_ = 0;
    lastPointer_ = QCursor::pos();

    for (const auto& window : windows_) {
        window->show();
        window->raise();
        window->activateWindow();  // the last screen's window ends up active
    }
    for (const auto& view : views_) view->startAnimation();
    for (const auto& window : windows_) window->windowHandle()->installEventFilter(this);
    resignConnection_ = connect(&platform::AppState::shared(), &platform::AppState::resignedActive, this,
                                [this] { stop("app switched"); });
    helperLog().log("helper preview start %{public}s on %{public}s", effect.id, joinedNames(screens));
    emit runningChanged(true);
    return true;
}

void SaverPreview::stop(const std::string& reason) {
    if (!isRunning()) return;
    helperLog().log("helper preview end (%{public}s)", reason);
    for (const auto& window : windows_)
        if (window && window->windowHandle()) window->windowHandle()->removeEventFilter(this);
    disconnect(resignConnection_);
    for (const auto& view : views_) {
        if (!view) continue;
        view->stopAnimation();
        view->removeFromSuperview();
        view->deleteLater();
    }
    views_.clear();
    for (const auto& window : windows_) {
        if (!window) continue;
        window->hide();
        window->deleteLater();
    }
    windows_.clear();
    emit runningChanged(false);
    if (auto onEnd = std::exchange(onEnd_, nullptr)) onEnd();
}

std::optional<unsigned long long> SaverPreview::windowNumber() const {
    if (windows_.empty() || !windows_.front()) return std::nullopt;
    return static_cast<unsigned long long>(windows_.front()->winId());
}

QList<QWidget*> SaverPreview::windows() const {
    QList<QWidget*> list;
    for (const auto& window : windows_) list.append(window.data());
    return list;
}

std::vector<platform::ScreenSaverView*> SaverPreview::views() const {
    std::vector<platform::ScreenSaverView*> list;
    for (const auto& view : views_) list.push_back(view.data());
    return list;
}

bool SaverPreview::eventFilter(QObject* watched, QEvent* event) {
    if (!isRunning() || !isWatchedInput(event->type())) return QObject::eventFilter(watched, event);
    handleInput(event);
    return true;  // every watched event is consumed while the preview runs
}

void SaverPreview::handleInput(QEvent* event) {
    const double elapsed = platform::Clock::now() - started_;
    switch (event->type()) {
    case QEvent::KeyPress:
        stop("key");
        return;
    case QEvent::MouseMove: {
        const QPointF position = static_cast<QMouseEvent*>(event)->globalPosition();
        const QPointF delta = position - lastPointer_.value_or(position);
        lastPointer_ = position;
        if (elapsed < kMovementGraceSeconds) return;
        moved_ += std::abs(delta.x()) + std::abs(delta.y());
        if (moved_ > kMovementLimitPoints) stop("mouse moved");
        return;
    }
    default:  // a button or a scroll
        if (elapsed > kClickGraceSeconds) stop("click");
        return;
    }
}
