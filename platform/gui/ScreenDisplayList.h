#pragma once
// The list of displays (platform/capture/DisplayList.h) that Qt's xcb screens are matched against
// by name. It is read on the GUI's own connection, which made the screens, and kept: it is read
// again only after the screens change (Qt reports a screen added or removed, or one moved or
// resized, which it does before any code sees its new screens), so a lookup costs no round trip to
// the server while the layout stays as it is. Main thread, like Qt's screens.
#include "platform/capture/DisplayList.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QScreen;
typedef struct _XDisplay Display;

namespace platform::ScreenDisplayList {

// The id of the listed display named as the screen; nothing off the xcb platform, or when the list
// has no display of that name.
std::optional<std::uint32_t> idOf(const QScreen& screen);

// Replaces how the list is read from the GUI's connection (platform::x11::listedDisplays()), for
// the life of the object, and forgets the kept list (tests count the reads).
class ScopedReader {
public:
    using Reader = std::function<std::vector<ListedDisplay>(Display*)>;
    explicit ScopedReader(Reader reader);
    ~ScopedReader();
    ScopedReader(const ScopedReader&) = delete;
    ScopedReader& operator=(const ScopedReader&) = delete;

private:
    Reader previous_;
};

}  // namespace platform::ScreenDisplayList
