#include "platform/capture/ScreenSaverEngineBusName.h"

#include "platform/capture/ScreenSaverEngineStatus.h"
#include "platform/capture/SessionBus.h"

namespace platform {

ScreenSaverEngineBusName::ScreenSaverEngineBusName(Logger log) : log_(std::move(log)) {}

ScreenSaverEngineBusName::~ScreenSaverEngineBusName() { release(); }

void ScreenSaverEngineBusName::claim() {
    if (claimed_) return;
    SessionBus& bus = SessionBus::shared();
    if (!bus.isConnected()) {
        log_.log("no session bus: the engine's bus name is not owned");
        return;
    }
    std::string error;
    const SessionBus::NameRequest request = bus.requestName(ScreenSaverEngineStatus::kBusName, &error);
    if (request == SessionBus::NameRequest::Failed) {
        log_.log("cannot ask for the bus name: %{public}s", error);
        return;
    }
    claimed_ = true;
    if (request == SessionBus::NameRequest::Queued) log_.log("another engine owns the bus name; this one waits for it");
}

void ScreenSaverEngineBusName::release() {
    if (!claimed_) return;
    claimed_ = false;
    SessionBus::shared().releaseName(ScreenSaverEngineStatus::kBusName);
}

}  // namespace platform
