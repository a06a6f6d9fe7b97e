#include "engine/HostProcess.h"

#include "engine/HostMessages.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine {

HostProcess::HostProcess(QObject* parent) : QObject(parent) {
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.setInputChannelMode(QProcess::ForwardedInputChannel);
    connect(&process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        readMessages();
        emit ended(status == QProcess::CrashExit, exitCode);
    });
}

HostProcess::~HostProcess() {
    disconnect(&process_, nullptr, this, nullptr);
    if (isRunning()) {
        process_.kill();
        process_.waitForFinished(5000);
    }
    delete notifier_;
    if (socket_ >= 0) ::close(socket_);
}

bool HostProcess::start(const QString& program, const QStringList& arguments) {
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return false;
    const int hostEnd = sockets[1];
    ::fcntl(hostEnd, F_SETFD, 0);  // the host inherits this end
    socket_ = sockets[0];
    ::fcntl(socket_, F_SETFL, ::fcntl(socket_, F_GETFL) | O_NONBLOCK);
    process_.start(program, arguments + QStringList{QStringLiteral("--host"), QString::number(hostEnd)});
    ::close(hostEnd);
    if (!process_.waitForStarted(10000)) return false;
    notifier_ = new QSocketNotifier(socket_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &HostProcess::readMessages);
    return true;
}

void HostProcess::askToStop() {
    const char message = HostMessages::kStop;
    [[maybe_unused]] const ssize_t sent = ::send(socket_, &message, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}

void HostProcess::kill() {
    if (isRunning()) process_.kill();
}

void HostProcess::readMessages() {
    if (socket_ < 0) return;
    bool shownNow = false, startedNow = false, frames = false;
    char bytes[256];
    ssize_t count = 0;
    while ((count = ::read(socket_, bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            shownNow = shownNow || bytes[i] == HostMessages::kShown;
            startedNow = startedNow || bytes[i] == HostMessages::kStarted;
            frames = frames || bytes[i] == HostMessages::kFrame;
        }
    }
    if (count == 0 && notifier_) notifier_->setEnabled(false);  // the host closed its end
    if (shownNow) emit shown();
    if (startedNow) emit started();
    if (frames) emit framesDrawn();
}

}  // namespace engine
