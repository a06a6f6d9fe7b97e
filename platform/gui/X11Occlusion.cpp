#include "platform/gui/X11Occlusion.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

namespace {

xcb_connection_t* connectionOf(void* connection) { return static_cast<xcb_connection_t*>(connection); }

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

std::uint32_t atom(xcb_connection_t* connection, const char* name) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

}  // namespace

X11Occlusion* X11Occlusion::follow(QWidget* window, Report report, QObject* parent) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!window || !x11 || !x11->connection()) return nullptr;
    return new X11Occlusion(window, std::move(report), parent, x11->connection());
}

X11Occlusion::X11Occlusion(QWidget* window, Report report, QObject* parent, void* connection)
    : QObject(parent), window_(window), report_(std::move(report)), connection_(connection) {
    netWmState_ = atom(connectionOf(connection_), "_NET_WM_STATE");
    netWmStateHidden_ = atom(connectionOf(connection_), "_NET_WM_STATE_HIDDEN");
    QCoreApplication::instance()->installNativeEventFilter(this);
    watchNativeWindow();
}

X11Occlusion::~X11Occlusion() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11Occlusion::watchNativeWindow() {
    // The widget's own id is that of its first native window; the QWindow knows the current one.
    QWindow* handle = window_ ? window_->windowHandle() : nullptr;
    if (!handle || !handle->handle()) return;
    const auto native = static_cast<std::uint32_t>(handle->winId());
    if (native == nativeWindow_) return;
    selectEvents(native);
    nativeWindow_ = native;
    obscured_ = false;
    hidden_ = readHidden();
    update();
}

void X11Occlusion::selectEvents(std::uint32_t native) {
    xcb_connection_t* connection = connectionOf(connection_);
    const ReplyPointer<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, native), nullptr),
        &std::free);
    constexpr std::uint32_t kWanted = XCB_EVENT_MASK_VISIBILITY_CHANGE | XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (!attributes) return;
    // Adds to the events Qt asked for; replacing them would take Qt's own away.
    const std::uint32_t mask = attributes->your_event_mask | kWanted;
    xcb_change_window_attributes(connection, native, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
}

bool X11Occlusion::readHidden() const {
    if (!nativeWindow_ || netWmState_ == XCB_ATOM_NONE) return false;
    xcb_connection_t* connection = connectionOf(connection_);
    constexpr std::uint32_t kMostStates = 64;
    const ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, nativeWindow_, netWmState_, XCB_ATOM_ATOM, 0, kMostStates),
                               nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32) return false;
    const auto* states = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / static_cast<int>(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i)
        if (states[i] == netWmStateHidden_) return true;
    return false;
}

void X11Occlusion::update() {
    const bool covered = obscured_ || hidden_;
    if (covered == covered_) return;
    covered_ = covered;
    report_(covered);
}

bool X11Occlusion::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!nativeWindow_ || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & ~0x80) {
    case XCB_VISIBILITY_NOTIFY: {
        const auto* visibility = reinterpret_cast<const xcb_visibility_notify_event_t*>(event);
        if (visibility->window != nativeWindow_) break;
        obscured_ = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
        update();
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (property->window != nativeWindow_ || property->atom != netWmState_) break;
        hidden_ = readHidden();
        update();
        break;
    }
    default:
        break;
    }
    return false;  // Qt handles the event as well
}

}  // namespace platform
