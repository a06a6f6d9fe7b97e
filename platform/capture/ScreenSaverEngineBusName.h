#pragma once
// The engine's name on the session bus (ScreenSaverEngineStatus::kBusName), owned while a
// screen-saver run lasts, so that other programs can tell that the screen saver runs. When another
// engine holds it, this one queues and takes it over when the other one ends. Without a session
// bus nothing is owned and the run goes on. What happens on the bus goes to the given log channel.
// It asks on the process's Qt-free bus connection (SessionBus.h), so processes without Qt own it.
#include "platform/core/Log.h"

namespace platform {

class ScreenSaverEngineBusName {
public:
    explicit ScreenSaverEngineBusName(Logger log);
    ~ScreenSaverEngineBusName();
    ScreenSaverEngineBusName(const ScreenSaverEngineBusName&) = delete;
    ScreenSaverEngineBusName& operator=(const ScreenSaverEngineBusName&) = delete;

    void claim();
    // Waits for the bus to answer, so that everything this process sent on the session bus
    // before (the stop notification) has reached the bus when the name goes away.
    void release();

private:
    Logger log_;
    bool claimed_ = false;
};

}  // namespace platform
