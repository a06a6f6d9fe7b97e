#include "platform/core/SignalPipe.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform::SignalPipe {

namespace {

int pipeEnds[2] = {-1, -1};

void onSignal(int signalNumber) {
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
}

void setHandler(int signalNumber, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signalNumber, &action, nullptr);
}

}  // namespace

int readEnd() {
    if (pipeEnds[0] < 0 && ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) pipeEnds[0] = pipeEnds[1] = -1;
    return pipeEnds[0];
}

bool route(int signalNumber) {
    if (readEnd() < 0) return false;
    setHandler(signalNumber, onSignal);
    return true;
}

void restoreDefault(int signalNumber) { setHandler(signalNumber, SIG_DFL); }

std::vector<int> take() {
    std::vector<int> received;
    unsigned char numbers[16];
    ssize_t count = 0;
    while (pipeEnds[0] >= 0 && (count = ::read(pipeEnds[0], numbers, sizeof numbers)) > 0)
        received.insert(received.end(), numbers, numbers + count);
    return received;
}

}  // namespace platform::SignalPipe
