// The media module's entry point: MediaServices on Qt Multimedia.
#include "platform/media/MediaServices.h"
#include "platform/media/module/QtCameraSession.h"
#include "platform/media/module/QtMoviePlayer.h"

#include <QCameraDevice>
#include <QMediaDevices>

namespace platform {
namespace {

VideoInput describe(const QCameraDevice& device) {
    return {device.id().toStdString(), device.description().toStdString()};
}

class QtMediaServices final : public MediaServices {
public:
    explicit QtMediaServices(Scheduler scheduler) : scheduler_(std::move(scheduler)) {}

    std::vector<VideoInput> videoInputs() const override {
        std::vector<VideoInput> inputs;
        for (const QCameraDevice& device : QMediaDevices::videoInputs()) inputs.push_back(describe(device));
        return inputs;
    }

    std::optional<VideoInput> defaultVideoInput() const override {
        const QCameraDevice device = QMediaDevices::defaultVideoInput();
        if (device.isNull()) return std::nullopt;
        return describe(device);
    }

    std::unique_ptr<CameraSession> makeCameraSession(const std::string& inputId) override {
        for (const QCameraDevice& device : QMediaDevices::videoInputs()) {
            if (device.id().toStdString() == inputId) return std::make_unique<QtCameraSession>(device);
        }
        return nullptr;
    }

    std::unique_ptr<MoviePlayer> makeMoviePlayer(const std::string& path, MoviePlayer::FrameHandler onFrame,
                                                 MoviePlayer::FailureHandler onFailure) override {
        return std::make_unique<QtMoviePlayer>(path, std::move(onFrame), std::move(onFailure), scheduler_);
    }

private:
    const Scheduler scheduler_;
};

}  // namespace
}  // namespace platform

extern "C" __attribute__((visibility("default"))) platform::MediaServices* norva_media_services(
    platform::Scheduler scheduler) {
    static platform::QtMediaServices services(std::move(scheduler));
    return &services;
}
