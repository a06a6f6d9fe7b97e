#include "platform/gui/TrayColours.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace platform::TrayColours {

namespace {

constexpr std::uint32_t kChannelMaximum = 0xFFFF;
constexpr std::uint32_t kPropertyValues = 12;

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* connection, const std::string& name) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The window that owns the screen's tray selection; none without a tray host.
xcb_window_t trayOwner(xcb_connection_t* connection, int screen) {
    const xcb_atom_t selection = atom(connection, "_NET_SYSTEM_TRAY_S" + std::to_string(screen));
    if (selection == XCB_ATOM_NONE) return XCB_WINDOW_NONE;
    const ReplyPointer<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr),
        &std::free);
    return reply ? reply->owner : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

// The property's CARDINALs on `window`; empty when it has none of that form. The owner may go away
// at any moment: a failed request reports its error here instead of on Qt's event queue.
std::vector<std::uint32_t> colourValues(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t property = atom(connection, "_NET_SYSTEM_TRAY_COLORS");
    if (property == XCB_ATOM_NONE) return {};
    xcb_generic_error_t* error = nullptr;
    const ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, property, XCB_ATOM_CARDINAL, 0, kPropertyValues),
                               &error),
        &std::free);
    std::free(error);
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::vector<std::uint32_t>(values, values + count);
}

}  // namespace

std::optional<QColor> foregroundFrom(const std::vector<std::uint32_t>& values) {
    if (values.size() < 3) return std::nullopt;
    for (std::size_t channel = 0; channel < 3; ++channel)
        if (values[channel] > kChannelMaximum) return std::nullopt;
    return QColor(QRgba64::fromRgba64(static_cast<quint16>(values[0]), static_cast<quint16>(values[1]),
                                      static_cast<quint16>(values[2]), kChannelMaximum));
}

std::optional<QColor> publishedForeground() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const int screen = x11->display() ? XDefaultScreen(x11->display()) : 0;
    const xcb_window_t owner = trayOwner(connection, screen);
    if (owner == XCB_WINDOW_NONE) return std::nullopt;
    return foregroundFrom(colourValues(connection, owner));
}

}  // namespace platform::TrayColours
