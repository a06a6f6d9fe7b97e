#pragma once
// Whether the screen-saver engine runs: it owns its name on the session bus for as long as it runs.
// Callable from any thread.
//
// The member function is virtual so that tests can stand in a fake.
namespace platform {

class ScreenSaverEngineStatus {
public:
    static constexpr const char* kBusName = "com.norvaworks.savers.platform.ScreenSaverEngine";
    // How long the question waits for the bus.
    static constexpr int kBusTimeoutMilliseconds = 2000;

    virtual ~ScreenSaverEngineStatus();

    // True when the engine's bus name has an owner. False without a session bus, or when the bus
    // does not answer within two seconds.
    virtual bool isRunning() const;
};

}  // namespace platform
