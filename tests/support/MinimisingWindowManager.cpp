#include "tests/support/MinimisingWindowManager.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace testsupport {

namespace {

// ICCCM's WM_STATE values.
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

xcb_connection_t* qtConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

MinimisingWindowManager::MinimisingWindowManager() {
    if (!qtConnection()) return;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    connection_ = connection;
    changeState_ = atom(connection_, "WM_CHANGE_STATE");
    wmState_ = atom(connection_, "WM_STATE");
    // Client messages sent to the root window (Qt sends its request to the root's structure
    // listeners and its redirecting manager) and the maps of the root's children. Every client may
    // listen for these, unlike the redirection a real window manager holds.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection_)); roots.rem; xcb_screen_next(&roots))
        xcb_change_window_attributes(connection_, roots.data->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &MinimisingWindowManager::readEvents);
}

MinimisingWindowManager::~MinimisingWindowManager() {
    notifier_.reset();
    if (connection_) xcb_disconnect(connection_);
}

bool MinimisingWindowManager::isViewable(const QWidget& window) {
    xcb_connection_t* connection = qtConnection();
    if (!connection) return window.isVisible() && !window.isMinimized();
    const auto native = static_cast<xcb_window_t>(window.winId());
    const ReplyPointer<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, native), nullptr),
        &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

void MinimisingWindowManager::readEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        switch (event->response_type & ~0x80) {
        case XCB_CLIENT_MESSAGE: {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (message->type == changeState_ && message->format == 32 && message->data.data32[0] == kIconicState)
                iconify(message->window);
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (iconic_.erase(map->window)) setState(map->window, kNormalState);
            break;
        }
        default: break;
        }
        std::free(event);
    }
    xcb_flush(connection_);
}

void MinimisingWindowManager::iconify(std::uint32_t window) {
    iconic_.insert(window);
    setState(window, kIconicState);
    xcb_unmap_window(connection_, window);
}

void MinimisingWindowManager::setState(std::uint32_t window, std::uint32_t state) {
    const std::uint32_t value[] = {state, XCB_WINDOW_NONE};
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, wmState_, wmState_, 32, 2, value);
}

}  // namespace testsupport
