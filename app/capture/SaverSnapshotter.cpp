#include "app/capture/SaverSnapshotter.h"

#include "app/capture/SaverSnapshot.h"
#include "app/capture/SnapshotNames.h"
#include "app/capture/SnapshotOutput.h"
#include "app/foundation/NorvaSettingsFile.h"
#include "app/foundation/SettingsKeys.h"
#include "platform/capture/ScreenSaverEngineWatcher.h"
#include "platform/core/Clock.h"
#include "platform/core/Paths.h"
#include "platform/gui/DistributedNotificationCenter.h"

#include <QPointer>

#include <optional>

namespace {

const QString kDidStart = QStringLiteral("com.apple.screensaver.didstart");
const QString kDidStop = QStringLiteral("com.apple.screensaver.didstop");

// "<display id>\t<text>": the id (0 when it does not read as an unsigned 32-bit decimal) and the
// text; nothing unless both pieces are there. Leading tabs are skipped; a second tab stays in the text.
std::optional<std::pair<std::uint32_t, QString>> splitNotice(const QString& object) {
    qsizetype begin = 0;
    while (begin < object.size() && object[begin] == QLatin1Char('\t')) ++begin;
    const qsizetype tab = object.indexOf(QLatin1Char('\t'), begin);
    if (tab < 0 || tab + 1 >= object.size()) return std::nullopt;
    QStringView idText = QStringView(object).mid(begin, tab - begin);
    if (idText.startsWith(QLatin1Char('+'))) idText = idText.mid(1);
    bool digitsOnly = !idText.isEmpty();
    for (QChar c : idText) digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    bool read = false;
    const qulonglong id = digitsOnly ? idText.toULongLong(&read) : 0;
    const std::uint32_t display = read && id <= 0xffffffffull ? static_cast<std::uint32_t>(id) : 0;
    return std::make_pair(display, object.mid(tab + 1));
}

}  // namespace

SaverSnapshotter& SaverSnapshotter::shared() {
    static SaverSnapshotter* instance = new SaverSnapshotter(SaverSnapshotServices::system());
    return *instance;
}

SaverSnapshotter::SaverSnapshotter(SaverSnapshotServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {}

SaverSnapshotter::~SaverSnapshotter() { stopKeepers(); }

void SaverSnapshotter::start() {
    if (started_) return;
    started_ = true;
    auto& center = platform::DistributedNotificationCenter::shared();
    center.addObserver(kDidStart, this, [this](const QString&) { arm("didstart"); });
    center.addObserver(kDidStop, this, [this](const QString&) { screenSaverStopped(); });
    center.addObserver(SaverSnapshot::effectNotification, this, [this](const QString& o) { effectStarted(o); });
    center.addObserver(SaverSnapshot::profileNotification, this, [this](const QString& o) { profileReceived(o); });
    auto* engine = new platform::ScreenSaverEngineWatcher(this);
    connect(engine, &platform::ScreenSaverEngineWatcher::launched, this, [this] { arm("engine launched"); });
    connect(engine, &platform::ScreenSaverEngineWatcher::quit, this, [this] { disarm("engine quit"); });
    if (services_.engineRunning()) arm("already running");
}

void SaverSnapshotter::arm(const std::string& reason) {
    if (armed_) return;
    if (!SaverSnapshot::enabled() && !SaverSnapshot::stlEnabled()) return;
    if (!services_.hasInputMonitoring()) {
        SaverSnapshot::log().error("snapshot: option on but no Input Monitoring permission for Lumora; not armed");
        return;
    }
    armed_ = true;
    ++generation_;
    SaverSnapshot::log().log("snapshot armed (%{public}s)", reason);
    tap_ = services_.makeKeyListener();
    if (!tap_->listen([this] { fire(); })) {
        tap_.reset();
        SaverSnapshot::log().error("snapshot: could not create the event tap (Input Monitoring?)");
    }
    if (SaverSnapshot::enabled()) startStreams();
}

void SaverSnapshotter::startStreams() {
    std::vector<std::uint32_t> screenOrder;
    for (const AppScreen& screen : services_.screens->list())
        if (screen.displayId != 0) screenOrder.push_back(screen.displayId);
    const QPointer<SaverSnapshotter> self(this);
    services_.runInBackground([self, generation = generation_, capture = services_.capture, screenOrder] {
        SaverFrameKeepers keepers = startFrameKeepers(capture, screenOrder);
        // Queued to the main thread; when the controller is gone the keepers stop with the call.
        QMetaObject::invokeMethod(
            self.data(), [self, generation, keepers = std::move(keepers)]() mutable {
                if (self) self->handOver(generation, std::move(keepers));
            },
            Qt::QueuedConnection);
    });
}

void SaverSnapshotter::handOver(std::uint64_t generation, SaverFrameKeepers keepers) {
    if (!armed_ || generation != generation_) {
        for (const auto& keeper : keepers) keeper->stop();
        return;
    }
    stopKeepers();
    keepers_ = std::move(keepers);
}

void SaverSnapshotter::stopKeepers() {
    for (const auto& keeper : keepers_) keeper->stop();
    keepers_.clear();
}

void SaverSnapshotter::screenSaverStopped() {
    if (tap_) tap_->handlePending();
    disarm("didstop");
}

void SaverSnapshotter::disarm(const std::string& reason) {
    if (!armed_) return;
    armed_ = false;
    ++generation_;
    tap_.reset();
    stopKeepers();
    effectNames_.clear();
    profiles_.clear();
    SaverSnapshot::log().log("snapshot disarmed (%{public}s)", reason);
}

void SaverSnapshotter::effectStarted(const QString& object) {
    if (const auto notice = splitNotice(object)) effectNames_[notice->first] = notice->second;
}

void SaverSnapshotter::profileReceived(const QString& object) {
    if (const auto notice = splitNotice(object))
        profiles_[notice->first] = {SaverSnapshot::parseProfile(notice->second.toStdString()), platform::Clock::now()};
}

void SaverSnapshotter::fire() { fire(QDateTime::currentDateTime(), SaverSnapshot::outputDir()); }

void SaverSnapshotter::fire(const QDateTime& date, const std::string& folder) {
    const double now = platform::Clock::now();
    if (now - firedAt_ <= kPressGuardSeconds) return;
    firedAt_ = now;
    const QString fallbackName = fallbackEffectName();

    std::vector<StlJob> stlJobs;
    if (SaverSnapshot::stlEnabled()) {
        for (const auto& [display, name] : effectNames_) {
            if (!name.toLower().contains(QStringLiteral("pottery"))) continue;
            const auto profile = profiles_.find(display);
            if (profile != profiles_.end() && now - profile->second.at < kProfileFreshSeconds &&
                profile->second.pts.size() >= SaverSnapshot::kMinProfilePoints)
                stlJobs.push_back({display, profile->second.pts});
            else
                SaverSnapshot::log().error("snapshot: Pottery on display %{public}u but no recent vessel profile",
                                           display);
        }
    }
    std::vector<SaverSnapshot::PngJob> pngJobs;
    for (const auto& keeper : keepers_) {
        platform::RawFrame frame = keeper->latestFrame();
        if (frame.isNull()) continue;
        const bool hasModel =
            std::any_of(stlJobs.begin(), stlJobs.end(), [&](const StlJob& job) { return job.display == keeper->display(); });
        if (!hasModel) pngJobs.push_back({keeper->display(), std::move(frame)});
    }
    if (stlJobs.empty() && pngJobs.empty()) {
        SaverSnapshot::log().error("snapshot: left Shift pressed but nothing to save yet");
        return;
    }
    services_.runInBackground([stlJobs = std::move(stlJobs), pngJobs = std::move(pngJobs), names = effectNames_,
                               fallbackName, date, folder]() mutable {
        write(std::move(stlJobs), std::move(pngJobs), std::move(names), fallbackName, date, folder);
    });
}

void SaverSnapshotter::write(std::vector<StlJob> stlJobs, std::vector<SaverSnapshot::PngJob> pngJobs,
                             SaverSnapshot::EffectNames names, QString fallbackName, QDateTime date,
                             std::string folder) {
    for (std::size_t i = 0; i < stlJobs.size(); ++i) {
        const std::string model = SaverSnapshot::stlData(stlJobs[i].pts, SaverSnapshot::stlMMPerUnit,
                                                         SaverSnapshot::kStlSegments);
        const std::optional<int> number = stlJobs.size() >= 2 ? std::optional<int>(int(i) + 1) : std::nullopt;
        const SaverSnapshot::NewFile file =
            SaverSnapshot::writeNewFile(folder, SaverSnapshot::stlFileName(date, number), model);
        if (file.status)
            SaverSnapshot::log().log("snapshot saved %{public}s %{public}ld bytes",
                                     platform::Paths::lastComponent(file.path), static_cast<long>(model.size()));
        else
            SaverSnapshot::log().error("snapshot: could not write %{public}s", file.path);
    }
    if (!pngJobs.empty()) SaverSnapshot::save(pngJobs, names, fallbackName, date, folder);
}

QString SaverSnapshotter::fallbackEffectName() {
    const platform::Dictionary values = NorvaSettingsFile::read();
    const auto found = values.find(std::string(SettingsKeys::effect));
    const std::optional<std::string> effect = found == values.end() ? std::nullopt : found->second.stringValue();
    if (!effect || *effect == "shuffle") return QStringLiteral("Shuffle");
    const QString text = QString::fromStdString(*effect);
    const QStringList pieces = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    QString last = pieces.isEmpty() ? text : pieces.last();
    if (!last.isEmpty()) last[0] = last[0].toUpper();
    return last;
}
