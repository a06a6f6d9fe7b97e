#pragma once
// What tells the user's other programs that the screen saver runs: the engine's bus name, owned
// from the moment the run shows until its end, and the "didstart" and "didstop" notifications.
// "didstop" is posted for every run that began showing, also one whose host died before it
// started, and the name is released only after it.
#include "platform/capture/ScreenSaverEngineBusName.h"

namespace engine {

class RunAnnouncement {
public:
    RunAnnouncement();

    // Whether some run (of this engine or another one) owns the bus name now; false without a
    // session bus or an answer within two seconds.
    static bool anyRunGoes();

    // Claims the bus name.
    void shown();
    // Posts "didstart".
    void started();
    // Posts "didstop" and releases the bus name, when the run was shown. Once.
    void ended();

    bool isShown() const { return shown_; }

private:
    platform::ScreenSaverEngineBusName busName_;
    bool shown_ = false;
};

}  // namespace engine
