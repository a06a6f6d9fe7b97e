#include "app/capture/CameraEnv.h"

#include "app/capture/CameraDeviceChoice.h"
#include "app/capture/CameraGrabber.h"
#include "app/capture/CameraMessages.h"
#include "app/capture/CameraRetakeScheduler.h"
#include "platform/core/Clock.h"
#include "platform/gui/AppState.h"
#include "platform/gui/Workspace.h"
#include "shared/SharedFolder.h"

#include <QFileInfo>

#include <vector>

namespace CameraEnv {
namespace {

std::vector<CameraServices>& overrides() {
    static std::vector<CameraServices> stack;
    return stack;
}

// The grab in progress; main thread only.
std::shared_ptr<CameraGrabber>& grabber() {
    static std::shared_ptr<CameraGrabber> current;
    return current;
}

void grab(Done done) {
    if (!device()) return done(std::string(CameraMessages::noCamera));
    if (grabber()) return done(std::string(CameraMessages::alreadyTaking));
    auto started = std::make_shared<CameraGrabber>(services().camera);
    grabber() = started;
    started->capture([done = std::move(done)](std::optional<std::string> message) {
        grabber() = nullptr;
        done(std::move(message));
    });
}

}  // namespace

std::string dir() { return SharedFolder::environment(); }
std::string file() { return SharedFolder::cameraPicture(); }

const CameraServices& services() {
    if (!overrides().empty()) return overrides().back();
    static const CameraServices real = CameraServices::system();
    return real;
}

ScopedServices::ScopedServices(CameraServices services) { overrides().push_back(std::move(services)); }

ScopedServices::~ScopedServices() {
    grabber() = nullptr;
    overrides().pop_back();
}

platform::CameraAuthorization status() { return services().camera->status(); }

bool hasCamera() { return device().has_value(); }

std::optional<platform::CameraDevice> device() { return chooseCameraDevice(*services().camera); }

std::optional<QDateTime> photoDate() {
    const QFileInfo info(QString::fromStdString(file()));
    if (!info.exists()) return std::nullopt;
    const QDateTime modified = info.lastModified();
    if (!modified.isValid()) return std::nullopt;
    return modified;
}

bool isTaking() { return grabber() != nullptr; }

void takeSnapshot(Done done) {
    switch (status()) {
    case platform::CameraAuthorization::authorized:
        return grab(std::move(done));
    case platform::CameraAuthorization::notDetermined: {
        platform::AppState::shared().activate();
        auto shared = std::make_shared<Done>(std::move(done));
        services().camera->requestAccess([shared](bool granted) {
            platform::MainQueue::async(nullptr, [shared, granted] {
                if (granted) return grab(std::move(*shared));
                (*shared)(std::string(CameraMessages::accessRefused));
            });
        });
        return;
    }
    case platform::CameraAuthorization::restricted:
    case platform::CameraAuthorization::denied:
        break;
    }
    done(std::string(CameraMessages::accessOff));
}

void openCameraPrivacySettings() {
    platform::Workspace::openURL(QUrl(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Camera")));
}

void startScheduler() {
    // Kept for the life of the process, never destroyed.
    static auto* scheduler = new CameraRetakeScheduler;
    scheduler->start();
}

}  // namespace CameraEnv
