#include "app/system/GlobalStartModel.h"

#include "app/foundation/HelperLog.h"
#include "app/system/HelperLogGlobal.h"
#include "app/system/SystemIdle.h"
#include "platform/gui/AppState.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

namespace {

// Runs `work` on the global pool and hands its result to `done` on the main thread, unless the
// owner is gone by then. The work itself never sees the owner.
template <class Result>
void inBackground(QObject* owner, std::function<Result()> work, std::function<void(Result)> done) {
    QPointer<QObject> weakOwner(owner);
    QThreadPool::globalInstance()->start([weakOwner, work = std::move(work), done = std::move(done)]() mutable {
        Result result = work();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weakOwner, done = std::move(done), result = std::move(result)]() mutable {
                if (weakOwner) done(std::move(result));
            },
            Qt::QueuedConnection);
    });
}

void logGlobalLine(const std::string& line) { helperLog().log("helper global: %{public}s", line); }

}  // namespace

GlobalStartServices GlobalStartServices::system() {
    return {
        .applyCorners = [](const HotCorners::Changes& changes) { return HotCorners::apply(changes, true); },
        .restoreCorners = [] { return HotCorners::restoreOriginals(true); },
        .displaySleepMinutes = [] { return SystemIdle::displaySleepMinutes(); },
    };
}

GlobalStartModel::GlobalStartModel(QObject* parent) : GlobalStartModel(GlobalStartServices::system(), parent) {}

GlobalStartModel::GlobalStartModel(GlobalStartServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)), idle_(SystemIdle::current()), idleManaged_(SystemIdle::isManaged()) {
    installHelperLogGlobal(logGlobalLine);
    refresh();
    connect(&platform::AppState::shared(), &platform::AppState::becameActive, this, [this] { refresh(); });
    inBackground<std::vector<std::int64_t>>(this, services_.displaySleepMinutes, [this](std::vector<std::int64_t> minutes) {
        displaySleep_ = std::move(minutes);
        emit displaySleepChanged();
    });
}

GlobalStartModel::~GlobalStartModel() {
    if (debounce_) debounce_->cancel();
}

void GlobalStartModel::refresh() {
    if (applying_ || debounce_) return;
    setIdleValue(SystemIdle::current());
    idleManaged_ = SystemIdle::isManaged();
    emit idleManagedChanged();
    std::map<HotCorner, std::int64_t> corners;
    std::set<HotCorner> managed;
    for (HotCorner corner : HotCornerInfo::allCases) {
        corners[corner] = HotCorners::current(corner);
        if (HotCorners::isManaged(corner)) managed.insert(corner);
    }
    corners_ = std::move(corners);
    emit cornersChanged();
    cornersManaged_ = std::move(managed);
    emit cornersManagedChanged();
    restorable_ = HotCorners::restorable();
    emit restorableChanged();
    idleRestorable_ = SystemIdle::originalRecord().has_value();
    emit idleRestorableChanged();
}

void GlobalStartModel::setIdle(std::optional<std::int64_t> seconds) {
    if (SystemIdle::set(seconds, true)) refresh();
}

void GlobalStartModel::restoreIdle() {
    SystemIdle::restoreOriginal();
    refresh();
}

void GlobalStartModel::setCorner(HotCorner corner, std::int64_t action) {
    if (cornersManaged_.contains(corner)) return;
    if (const auto shown = corners_.find(corner); shown != corners_.end() && shown->second == action) return;
    corners_[corner] = action;
    emit cornersChanged();
    pending_[corner] = action;
    if (debounce_) debounce_->cancel();
    debounce_ = platform::MainQueue::after(kCornerDebounceSeconds, this, [this] { flush(); });
}

void GlobalStartModel::restoreCorners() {
    if (debounce_) debounce_->cancel();
    debounce_.reset();
    pending_.clear();
    writeCorners([restore = services_.restoreCorners] { restore(); });
}

void GlobalStartModel::flush() {
    HotCorners::Changes changes = std::exchange(pending_, {});
    debounce_.reset();
    writeCorners([apply = services_.applyCorners, changes = std::move(changes)] { apply(changes); });
}

void GlobalStartModel::writeCorners(std::function<void()> work) {
    setApplying(true);
    inBackground<bool>(
        this,
        [work = std::move(work)] {
            work();
            return true;
        },
        [this](bool) { platform::MainQueue::after(kSettleSeconds, this, [this] { settle(); }); });
}

void GlobalStartModel::settle() {
    setApplying(false);
    refresh();
}

void GlobalStartModel::setIdleValue(std::optional<std::int64_t> value) {
    idle_ = value;
    emit idleChanged();
}

void GlobalStartModel::setApplying(bool applying) {
    applying_ = applying;
    emit applyingChanged();
}
