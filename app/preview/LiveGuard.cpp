#include "app/preview/LiveGuard.h"

#include "app/foundation/HelperLog.h"
#include "platform/core/AppExit.h"
#include "platform/core/TerminationSignals.h"
#include "platform/saver/Bundle.h"
#include "platform/saver/BundleLoader.h"


#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether this process wrote a note that is still there, for the exit hook (which must not touch
// the defaults when there is nothing to erase).
std::atomic<bool> noteWritten{false};

// A stored id out of the range of process ids names no process (and is never narrowed).
bool processRuns(std::int64_t pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    if (pid == ::getpid()) return false;  // our own id: its writer is gone
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::string versionOf(const std::string& bundlePath) {
    const auto bundle = platform::Bundle::at(bundlePath);
    if (!bundle) return "?";
    const auto executable = bundle->executablePath();
    struct stat status {};
    if (!executable || ::stat(executable->c_str(), &status) != 0) return "?";
    return std::to_string(static_cast<long long>(status.st_mtim.tv_sec));
}

// Erases this process's note and writes it to disk, however the process ends.
void eraseOwnNoteAtExit() {
    if (noteWritten.exchange(false)) LiveGuard::shared().end();
}

}  // namespace

LiveGuard& LiveGuard::shared() {
    static LiveGuard* guard = new LiveGuard();  // lives as long as the process
    return *guard;
}

LiveGuard::LiveGuard() : defaults_(platform::Defaults::standard()) {
    if (const auto stored = defaults_.object(kCrashedKey); stored && stored->array()) {
        for (const auto& entry : *stored->array())
            if (auto text = entry.string()) crashed_.push_back(*text);
    }
    takeLeftoverNote();
    std::atexit(eraseOwnNoteAtExit);
    termination_ = new platform::TerminationSignals({SIGTERM}, this);
    connect(termination_, &platform::TerminationSignals::received, this, [this] { endOnTermination(); });
}

void LiveGuard::takeLeftoverNote() {
    const auto leftover = defaults_.string(kInFlightKey);
    if (!leftover) return;
    if (processRuns(defaults_.integer(kInFlightProcessKey).value_or(0))) return;  // another live app's note
    if (std::find(crashed_.begin(), crashed_.end(), *leftover) == crashed_.end()) crashed_.push_back(*leftover);
    // The block and the note's removal in one write: a reader never sees the note gone unblocked.
    defaults_.change({{kCrashedKey, crashedList()}, {kInFlightKey, std::nullopt}, {kInFlightProcessKey, std::nullopt}});
    helperLog().error("helper live preview: the last run ended while %{public}s was live; it shows its clip until Retry",
                      *leftover);
}

platform::PlistNode LiveGuard::crashedList() const {
    platform::PlistArray list;
    for (const auto& entry : crashed_) list.emplace_back(entry);
    return platform::PlistNode(std::move(list));
}

std::string LiveGuard::key(const EffectInfo& effect) {
    auto found = versions_.find(effect.url);
    if (found == versions_.end()) found = versions_.emplace(effect.url, versionOf(effect.url)).first;
    return effect.id + "|" + found->second;
}

bool LiveGuard::isBlocked(const EffectInfo& effect) {
    return std::find(crashed_.begin(), crashed_.end(), key(effect)) != crashed_.end();
}

void LiveGuard::retry(const EffectInfo& effect) {
    const std::string blocked = key(effect);
    std::erase(crashed_, blocked);
    defaults_.set(kCrashedKey, crashedList());
    emit crashedChanged();
}

void LiveGuard::begin(const EffectInfo& effect) {
    // Both keys in one durable write: a reader that finds the build key always finds whose it is.
    defaults_.change({{kInFlightProcessKey, platform::PlistNode(static_cast<std::int64_t>(::getpid()))},
                      {kInFlightKey, platform::PlistNode(key(effect))}});
    noteWritten = true;
}

void LiveGuard::end() {
    noteWritten = false;
    if (defaults_.integer(kInFlightProcessKey) != static_cast<std::int64_t>(::getpid())) return;
    defaults_.change({{kInFlightKey, std::nullopt}, {kInFlightProcessKey, std::nullopt}});
}

LiveGuard::GuardedView LiveGuard::makeEffectView(const EffectInfo& effect, const QRectF& frame) {
    begin(effect);
    const auto loaded = platform::loadPrincipalClass(effect.url);
    if (!loaded) {
        end();
        return {nullptr, StartFailure::cannotLoad, loaded.error()};
    }
    std::unique_ptr<platform::ScreenSaverView> view(loaded->principalClass->createScreenSaverView(frame, false));
    if (!view) {
        end();
        return {nullptr, StartFailure::initFailed, "the initialiser of " + effect.url + " gave nothing"};
    }
    return {std::move(view), std::nullopt, {}};
}

void LiveGuard::endOnTermination() {
    end();
    platform::AppExit::exit(0);
}
