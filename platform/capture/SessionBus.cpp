#include "platform/capture/SessionBus.h"

#include "platform/core/Log.h"
#include "platform/gui/DistributedNotificationAddress.h"

#include <dbus/dbus.h>

#include <memory>

namespace platform {

namespace {

// Frees a libdbus error when it goes.
struct BusError {
    BusError() { dbus_error_init(&error); }
    ~BusError() { dbus_error_free(&error); }
    bool isSet() const { return dbus_error_is_set(&error); }
    std::string message() const { return error.message ? error.message : ""; }
    DBusError error;
};

using Message = std::unique_ptr<DBusMessage, decltype(&dbus_message_unref)>;

// Text that libdbus would refuse (it aborts on text that is not UTF-8) is never sent.
bool isSendable(const std::string& text) {
    return text.find('\0') == std::string::npos && dbus_validate_utf8(text.c_str(), nullptr);
}

}  // namespace

SessionBus& SessionBus::shared() {
    // Never destroyed: posts and questions may come until the process ends.
    static auto* bus = new SessionBus;
    return *bus;
}

bool SessionBus::isConnected() {
    if (!triedToConnect_) {
        triedToConnect_ = true;
        BusError error;
        // SIGPIPE keeps its disposition: programs this process starts inherit it.
        dbus_connection_set_change_sigpipe(FALSE);
        connection_ = dbus_bus_get_private(DBUS_BUS_SESSION, &error.error);
        if (connection_) dbus_connection_set_exit_on_disconnect(connection_, FALSE);
        else connectError_ = error.isSet() ? error.message() : "cannot connect";
    }
    return connection_ && dbus_connection_get_is_connected(connection_);
}

void SessionBus::postNotification(const std::string& name, const std::string& object) {
    if (!isConnected()) {
        if (!reportedNoBus_) {
            reportedNoBus_ = true;
            Logger("com.norvaworks.savers.platform", "bus")
                .log("no session bus (%{public}s): distributed notifications are off", connectError_);
        }
        return;
    }
    if (!isSendable(name) || !isSendable(object)) return;
    namespace Address = DistributedNotificationAddress;
    Message signal(dbus_message_new_signal(Address::kPath, Address::kInterface, Address::kMember), dbus_message_unref);
    if (!signal) return;
    const char* nameText = name.c_str();
    const char* objectText = object.c_str();
    if (!dbus_message_append_args(signal.get(), DBUS_TYPE_STRING, &nameText, DBUS_TYPE_STRING, &objectText,
                                  DBUS_TYPE_INVALID))
        return;
    dbus_connection_send(connection_, signal.get(), nullptr);
    dbus_connection_flush(connection_);
}

SessionBus::NameRequest SessionBus::requestName(const std::string& name, std::string* error) {
    if (!isConnected()) {
        if (error) *error = connectError_;
        return NameRequest::Failed;
    }
    BusError busError;
    const int reply = dbus_bus_request_name(connection_, name.c_str(), 0, &busError.error);
    if (reply == DBUS_REQUEST_NAME_REPLY_IN_QUEUE) return NameRequest::Queued;
    if (reply == DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER || reply == DBUS_REQUEST_NAME_REPLY_ALREADY_OWNER)
        return NameRequest::Owned;
    if (error) *error = busError.isSet() ? busError.message() : "the bus refused the name";
    return NameRequest::Failed;
}

void SessionBus::releaseName(const std::string& name) {
    if (!isConnected()) return;
    BusError error;
    dbus_bus_release_name(connection_, name.c_str(), &error.error);
}

std::optional<bool> SessionBus::nameHasOwner(const std::string& name, int timeoutMilliseconds) {
    if (!isConnected()) return std::nullopt;
    Message question(
        dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "NameHasOwner"),
        dbus_message_unref);
    const char* nameText = name.c_str();
    if (!question || !dbus_message_append_args(question.get(), DBUS_TYPE_STRING, &nameText, DBUS_TYPE_INVALID))
        return std::nullopt;
    BusError error;
    Message answer(
        dbus_connection_send_with_reply_and_block(connection_, question.get(), timeoutMilliseconds, &error.error),
        dbus_message_unref);
    dbus_bool_t owned = FALSE;
    if (!answer || !dbus_message_get_args(answer.get(), &error.error, DBUS_TYPE_BOOLEAN, &owned, DBUS_TYPE_INVALID))
        return std::nullopt;
    return owned == TRUE;
}

}  // namespace platform
