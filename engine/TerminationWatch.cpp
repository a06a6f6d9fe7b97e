#include "engine/TerminationWatch.h"

#include "platform/core/SignalPipe.h"

#include <csignal>
#include <vector>

namespace engine {

TerminationWatch::TerminationWatch(platform::EventLoop& loop, Reports reports) : reports_(std::move(reports)) {
    std::vector<int> signalNumbers = {SIGTERM, SIGINT};
    if (reports_.restart) signalNumbers.push_back(SIGHUP);
    for (int signalNumber : signalNumbers)
        if (!platform::SignalPipe::route(signalNumber)) return;
    watch_ = loop.watchReadable(platform::SignalPipe::readEnd(), [this] { deliver(); });
}

void TerminationWatch::deliver() {
    for (int signalNumber : platform::SignalPipe::take()) {
        const auto report = signalNumber == SIGHUP ? reports_.restart : reports_.terminate;
        if (report) report();
    }
}

}  // namespace engine
