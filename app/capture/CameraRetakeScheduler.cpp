#include "app/capture/CameraRetakeScheduler.h"

#include "app/capture/CameraEnv.h"
#include "app/foundation/HelperLog.h"
#include "app/foundation/NorvaSettingsFile.h"
#include "app/foundation/SettingsKeys.h"

#include <QDateTime>

namespace {

// "mercuryCamRetake" as minutes when it is a number above 0 (a fraction or an integer).
std::optional<double> retakeMinutes(const platform::Dictionary& settings) {
    const auto found = settings.find(std::string(SettingsKeys::mercuryCamRetake));
    if (found == settings.end()) return std::nullopt;
    const std::optional<double> minutes = found->second.numberValue();
    if (!minutes || !(*minutes > 0)) return std::nullopt;
    return minutes;
}

bool mirrorsCamera(const platform::Dictionary& settings) {
    const auto found = settings.find(std::string(SettingsKeys::mercuryEnv));
    return found != settings.end() && found->second.stringValue() == CameraEnv::cameraEnvironment;
}

}  // namespace

void CameraRetakeScheduler::start() {
    timer_.start(kIntervalSeconds, &owner_, [this] { check(); });
}

void CameraRetakeScheduler::check() {
    const platform::Dictionary settings = NorvaSettingsFile::read();
    const std::optional<double> minutes = retakeMinutes(settings);
    if (!minutes || !mirrorsCamera(settings)) return;
    if (CameraEnv::status() != platform::CameraAuthorization::authorized || CameraEnv::isTaking()) return;
    if (CameraEnv::services().engine->isRunning()) return;
    if (const std::optional<QDateTime> taken = CameraEnv::photoDate()) {
        const double ageSeconds = static_cast<double>(taken->msecsTo(QDateTime::currentDateTime())) / 1000.0;
        if (ageSeconds < *minutes * 60.0 - kSlackSeconds) return;
    }
    CameraEnv::takeSnapshot([](std::optional<std::string> message) {
        helperLog().log("camera re-take: %{public}s", message.value_or("saved"));
    });
}
