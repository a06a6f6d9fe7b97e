#include "platform/core/TerminationSignals.h"

#include <QPointer>
#include <QSocketNotifier>

#include <algorithm>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

int signalSockets[2] = {-1, -1};

void onSignal(int signalNumber) {
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}

void setHandler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

// The objects watching now, in the order they were made, and the one socket they share.
struct Watchers {
    std::vector<TerminationSignals*> objects;
    QSocketNotifier* notifier = nullptr;

    bool watches(int signalNumber) const {
        return std::any_of(objects.begin(), objects.end(), [signalNumber](const TerminationSignals* object) {
            const auto& numbers = object->signalNumbers();
            return std::find(numbers.begin(), numbers.end(), signalNumber) != numbers.end();
        });
    }

    bool open() {
        if (notifier) return true;
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSockets) != 0) return false;
        notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read);
        QObject::connect(notifier, &QSocketNotifier::activated, [this] { deliver(); });
        return true;
    }

    void close() {
        delete notifier;
        notifier = nullptr;
        ::close(signalSockets[0]);
        ::close(signalSockets[1]);
        signalSockets[0] = signalSockets[1] = -1;
    }

    void deliver() {
        unsigned char numbers[16];
        ssize_t count = 0;
        while ((count = ::read(signalSockets[1], numbers, sizeof numbers)) > 0) {
            for (ssize_t index = 0; index < count; ++index) {
                // A watcher may go while an earlier one handles the signal.
                std::vector<QPointer<TerminationSignals>> receivers;
                for (TerminationSignals* object : objects) {
                    const auto& watched = object->signalNumbers();
                    if (std::find(watched.begin(), watched.end(), numbers[index]) != watched.end())
                        receivers.emplace_back(object);
                }
                for (const auto& receiver : receivers)
                    if (receiver) emit receiver->received();
            }
        }
    }
};

Watchers& watchers() {
    static Watchers shared;
    return shared;
}

}  // namespace

TerminationSignals::TerminationSignals(std::initializer_list<int> signalNumbers, QObject* parent)
    : QObject(parent), signalNumbers_(signalNumbers) {
    Watchers& all = watchers();
    if (!all.open()) return;
    all.objects.push_back(this);
    for (int signalNumber : signalNumbers_) setHandler(signalNumber, onSignal);
}

TerminationSignals::~TerminationSignals() {
    Watchers& all = watchers();
    const auto found = std::find(all.objects.begin(), all.objects.end(), this);
    if (found == all.objects.end()) return;
    all.objects.erase(found);
    for (int signalNumber : signalNumbers_)
        if (!all.watches(signalNumber)) setHandler(signalNumber, SIG_DFL);
    if (all.objects.empty()) all.close();
}

}  // namespace platform
