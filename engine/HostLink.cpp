#include "engine/HostLink.h"

#include "engine/HostMessages.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine {

HostLink::HostLink(int socket, QObject* parent) : QObject(parent), socket_(socket) {
    ::fcntl(socket_, F_SETFD, FD_CLOEXEC);
    ::fcntl(socket_, F_SETFL, ::fcntl(socket_, F_GETFL) | O_NONBLOCK);
    notifier_ = new QSocketNotifier(socket_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &HostLink::readMessages);
}

HostLink::~HostLink() {
    delete notifier_;
    ::close(socket_);
}

void HostLink::sendShown() { send(HostMessages::kShown); }
void HostLink::sendStarted() { send(HostMessages::kStarted); }
void HostLink::sendFrame() { send(HostMessages::kFrame); }

void HostLink::send(char message) {
    [[maybe_unused]] const ssize_t sent = ::send(socket_, &message, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}

void HostLink::readMessages() {
    char bytes[64];
    const ssize_t count = ::read(socket_, bytes, sizeof bytes);
    // End of file: the supervisor is gone, and with it whoever could end this run.
    bool stop = count == 0;
    for (ssize_t i = 0; i < count; ++i) stop = stop || bytes[i] == HostMessages::kStop;
    if (count == 0) notifier_->setEnabled(false);
    if (stop) emit stopAsked();
}

}  // namespace engine
