#pragma once
// The colours a tray host publishes for the icons it shows: the property _NET_SYSTEM_TRAY_COLORS
// on the window that owns the screen's tray selection (_NET_SYSTEM_TRAY_S<screen>), twelve
// CARDINALs: the foreground, error, warning and success colours, each as red, green and blue from
// 0 to 65535. Only on X11 (Qt's xcb platform). Main thread only.
#include <QColor>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::TrayColours {

// The foreground among the property's values; none when there are fewer than three values or one
// of the first three does not fit in 16 bits.
std::optional<QColor> foregroundFrom(const std::vector<std::uint32_t>& values);

// The foreground the running desktop's tray host publishes now; none off X11, without a tray host,
// or when the host publishes no usable colours.
std::optional<QColor> publishedForeground();

}  // namespace platform::TrayColours
