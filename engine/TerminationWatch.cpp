#include "engine/TerminationWatch.h"

#include "platform/core/SignalPipe.h"

#include <csignal>

namespace engine {

TerminationWatch::TerminationWatch(platform::EventLoop& loop, Reports reports) : reports_(std::move(reports)) {
    signalNumbers_ = {SIGTERM, SIGINT};
    if (reports_.restart) signalNumbers_.push_back(SIGHUP);
    for (int signalNumber : signalNumbers_)
        if (!platform::SignalPipe::route(signalNumber)) return;
    watch_ = loop.watchReadable(platform::SignalPipe::readEnd(), [this] { deliver(); });
}

TerminationWatch::~TerminationWatch() {
    for (int signalNumber : signalNumbers_) platform::SignalPipe::restoreDefault(signalNumber);
}

void TerminationWatch::deliver() {
    for (int signalNumber : platform::SignalPipe::take()) {
        const auto report = signalNumber == SIGHUP ? reports_.restart : reports_.terminate;
        if (report) report();
    }
}

}  // namespace engine
