#pragma once
// The engine's name on the session bus, "com.norvaworks.savers.platform.ScreenSaverEngine": owned
// while a screen-saver run lasts, so that other programs can tell that the screen saver runs.
// When another engine holds it, this one queues and takes it over when the other one ends.
// Without a session bus nothing is owned and the run goes on.
namespace engine {

class EngineBusName {
public:
    static constexpr const char* kName = "com.norvaworks.savers.platform.ScreenSaverEngine";

    EngineBusName() = default;
    ~EngineBusName();
    EngineBusName(const EngineBusName&) = delete;
    EngineBusName& operator=(const EngineBusName&) = delete;

    void claim();
    // Waits for the bus to answer, so that everything this process sent on the session bus
    // before (the stop notification) has reached the bus when the name goes away.
    void release();

private:
    bool claimed_ = false;
};

}  // namespace engine
