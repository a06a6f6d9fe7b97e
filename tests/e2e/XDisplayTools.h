#pragma once
// What the end-to-end tests and the engine benchmarks do on an X display from outside the engine:
// inject input through XTest (keys by keycode), count the windows, read a pixel and the RandR output
// ids. Kept apart so no Xlib header meets Qt's.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace e2e {

class XDisplayTools {
public:
    explicit XDisplayTools(const std::string& displayName);
    ~XDisplayTools();
    XDisplayTools(const XDisplayTools&) = delete;
    XDisplayTools& operator=(const XDisplayTools&) = delete;

    bool isOpen() const { return display_ != nullptr; }

    void movePointer(int x, int y);
    void click();
    void pressKey(unsigned keycode);
    // Holds the keys down in order and lets them go in the reverse order: modifiers first, then the
    // key they modify.
    void pressKeys(const std::vector<unsigned>& keycodes);
    // How many windows are mapped on the root window (no window manager: every top-level window).
    int mappedTopLevelWindows();
    // Whether a mapped top-level window covers the point of the screen.
    bool mappedTopLevelWindowAt(int x, int y);
    // Paints the screen where no window is (the root window) in a colour, 0xRRGGBB (24-bit screens).
    void paintRoot(std::uint32_t rgb);
    // The colour shown at a point of the screen, as 0xRRGGBB.
    std::uint32_t rgbAt(int x, int y);
    // The colours of a rectangle of the screen, as 0xRRGGBB, row by row from the top; empty when
    // it cannot be read.
    std::vector<std::uint32_t> rgbOf(int x, int y, int width, int height);
    // The ids of the outputs that show a picture (connected, with a CRTC).
    std::vector<std::uint32_t> activeOutputIDs();

private:
    struct Frame {
        int x, y, width, height;
    };
    // The mapped top-level windows' frames; nothing when the tree cannot be read.
    std::optional<std::vector<Frame>> mappedTopLevelFrames();

    Display* display_;
};

}  // namespace e2e
