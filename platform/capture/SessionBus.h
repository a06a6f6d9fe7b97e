#pragma once
// The session bus for programs that link no Qt (the engine's supervisor and daemon), through
// libdbus: one private connection of the process, opened at first use and kept. Calls that wait
// for the bus wait at most for their timeout. Without a session bus nothing is sent, and the
// questions get no answer.
#include <optional>
#include <string>

typedef struct DBusConnection DBusConnection;

namespace platform {

class SessionBus {
public:
    static SessionBus& shared();

    bool isConnected();
    // Why the connection could not be made (empty while connected).
    const std::string& connectError() const { return connectError_; }

    // Posts a distributed notification (DistributedNotificationCenter.h); without a bus, says once
    // in the log that notifications are off.
    void postNotification(const std::string& name, const std::string& object);

    enum class NameRequest { Owned, Queued, Failed };
    // Asks for a well-known name, queueing behind its owner, never taking it over; `error` gets
    // the bus's reason on Failed.
    NameRequest requestName(const std::string& name, std::string* error);
    // Gives the name up and waits for the bus's answer, so that what was sent before has reached it.
    void releaseName(const std::string& name);
    // Whether the name has an owner; nothing without a bus or an answer within the timeout.
    std::optional<bool> nameHasOwner(const std::string& name, int timeoutMilliseconds);

private:
    SessionBus() = default;
    DBusConnection* connection_ = nullptr;
    bool triedToConnect_ = false;
    bool reportedNoBus_ = false;
    std::string connectError_;
};

}  // namespace platform
