#pragma once
// Termination signals (SIGTERM, and SIGINT unless left out) end things on the main thread: the
// signal handler only writes the signal's number to a pipe (SignalPipe.h) that the event loop
// watches, and `received` is emitted there. The handlers are real handlers, never an ignored disposition, so a
// program this process starts gets the default disposition back when it is executed.
//
// Several objects may watch at once (the app's own end and a guard that must tidy up first): each
// one's `received` comes for the signals it watches, in the order the objects were made. A signal's
// default disposition comes back when the last object watching it goes. Main thread only.
#include <QObject>

#include <csignal>
#include <initializer_list>
#include <vector>

namespace platform {

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // Installs the handlers for the life of the object.
    explicit TerminationSignals(std::initializer_list<int> signalNumbers = {SIGTERM, SIGINT},
                                QObject* parent = nullptr);
    ~TerminationSignals() override;

    const std::vector<int>& signalNumbers() const { return signalNumbers_; }

signals:
    void received();

private:
    std::vector<int> signalNumbers_;
};

}  // namespace platform
