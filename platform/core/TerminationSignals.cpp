#include "platform/core/TerminationSignals.h"

#include "platform/core/SignalPipe.h"

#include <QPointer>
#include <QSocketNotifier>

#include <algorithm>
#include <csignal>

namespace platform {

namespace {

// The objects watching now, in the order they were made, and the notifier of the pipe they share.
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
        if (SignalPipe::readEnd() < 0) return false;
        notifier = new QSocketNotifier(SignalPipe::readEnd(), QSocketNotifier::Read);
        QObject::connect(notifier, &QSocketNotifier::activated, [this] { deliver(); });
        return true;
    }

    void close() {
        delete notifier;
        notifier = nullptr;
        SignalPipe::take();  // what came for watchers that are gone is theirs
    }

    void deliver() {
        for (int signalNumber : SignalPipe::take()) {
            // A watcher may go while an earlier one handles the signal.
            std::vector<QPointer<TerminationSignals>> receivers;
            for (TerminationSignals* object : objects) {
                const auto& watched = object->signalNumbers();
                if (std::find(watched.begin(), watched.end(), signalNumber) != watched.end())
                    receivers.emplace_back(object);
            }
            for (const auto& receiver : receivers)
                if (receiver) emit receiver->received();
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
    for (int signalNumber : signalNumbers_) SignalPipe::route(signalNumber);
}

TerminationSignals::~TerminationSignals() {
    Watchers& all = watchers();
    const auto found = std::find(all.objects.begin(), all.objects.end(), this);
    if (found == all.objects.end()) return;
    all.objects.erase(found);
    for (int signalNumber : signalNumbers_)
        if (!all.watches(signalNumber)) SignalPipe::restoreDefault(signalNumber);
    if (all.objects.empty()) all.close();
}

}  // namespace platform
