#pragma once
// What the diagnostics report needs from the GUI thread: the displays (the one list of displays
// with RandR's outputs and Qt's screens) and the camera permission. A DisplaySource gives the
// display facts; tests install a fake one with ScopedDisplaySource.
#include "platform/camera/Camera.h"
#include "platform/capture/DisplayList.h"
#include "platform/capture/DisplayOutputs.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Diagnostics {

struct DisplayFact {
    std::uint32_t id = 0;
    std::optional<std::string> screenName;  // the Qt screen's name; nothing without a screen
    std::optional<double> scale;            // the Qt screen's pixels per point; nothing without one
    int x = 0, y = 0, width = 0, height = 0;  // bounds in points
    int pixelWidth = 0, pixelHeight = 0;      // the current mode; 0 x 0 when none
    bool isMain = false;
    bool builtIn = false;
    std::optional<std::uint32_t> mirrors;  // the display this one mirrors
    bool inMirrorSet = false;              // it is the master of a mirror set
};

struct DisplayFacts {
    int activeCount = 0;   // displays that show a picture
    int onlineCount = 0;   // displays that are connected
    int screenCount = 0;   // Qt screens
    std::vector<DisplayFact> active;  // the active displays, in the system's order
};

struct MainThreadFacts {
    DisplayFacts displays;
    platform::CameraAuthorization camera = platform::CameraAuthorization::notDetermined;
};

class DisplaySource {
public:
    virtual ~DisplaySource() = default;
    // GUI thread.
    virtual DisplayFacts read() = 0;
};

// The source in use: the installed override, else the listed displays with their Qt screens.
DisplaySource& displaySource();

// Installs a source for the life of the object (not owned).
class ScopedDisplaySource {
public:
    explicit ScopedDisplaySource(DisplaySource& source);
    ~ScopedDisplaySource();
    ScopedDisplaySource(const ScopedDisplaySource&) = delete;
    ScopedDisplaySource& operator=(const ScopedDisplaySource&) = delete;

private:
    DisplaySource* previous_;
};

// The facts of the listed displays, in the list's order, with RandR's outputs. A display is built
// in when its first output is an eDP, LVDS or DSI panel. The other lit outputs driven by the CRTC
// of a display's first output mirror it: each follows the display as a fact of its own (its output
// id, its CRTC's place), unless it is the first output of a display itself, and the display is
// then the master of a mirror set. Online: the active facts and the connected outputs that none of
// them shows. `describeScreen` adds what a fact's Qt screen tells (its name, scale and bounds in
// points); it leaves a fact without a screen as it is.
DisplayFacts factsFromDisplays(const std::vector<platform::ListedDisplay>& displays,
                               const std::vector<platform::DisplayOutputs::Output>& outputs, std::uint32_t mainID,
                               int screenCount, const std::function<void(DisplayFact&)>& describeScreen);

// Reads the displays from displaySource() and the camera permission. GUI thread.
MainThreadFacts gatherMainThreadFacts();

}  // namespace Diagnostics
