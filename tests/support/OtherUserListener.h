#pragma once
// A process of another user (nobody, uid 65534) listening on a local socket, as a stranger that
// took the name of a socket first: it takes every connection and keeps what each one sent until the
// test stops it. Only root may start a process as another user: elsewhere it reports that it could
// not start.
#include "tests/support/OtherUserProcess.h"

#include <sys/types.h>

#include <string>

namespace testsupport {

class OtherUserListener {
public:
    static constexpr uid_t kUser = OtherUserProcess::kUser;

    // Listens on `path`, whose folder must let that user create a file in it.
    explicit OtherUserListener(const std::string& path);
    ~OtherUserListener();
    OtherUserListener(const OtherUserListener&) = delete;
    OtherUserListener& operator=(const OtherUserListener&) = delete;

    // Empty while it listens; otherwise why it does not.
    const std::string& failure() const { return failure_; }

    // Stops it and gives every byte it was sent, the connections one after the other.
    std::string stopAndTakeReceived();

private:
    OtherUserProcess process_;  // reports what it received
    std::string failure_;
};

}  // namespace testsupport
