#pragma once
// Termination signals (SIGTERM, and SIGINT unless left out) end things on the main thread: the
// signal handler only writes a byte to a socket that the event loop watches, and `received` is
// emitted there. The handlers are real handlers, never an ignored disposition, so a program this
// process starts gets the default disposition back when it is executed.
#include <QObject>

#include <csignal>
#include <initializer_list>
#include <vector>

class QSocketNotifier;

namespace platform {

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // Installs the handlers for the life of the object (one instance per process); puts back the
    // default disposition when it goes.
    explicit TerminationSignals(std::initializer_list<int> signalNumbers = {SIGTERM, SIGINT},
                                QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received();

private:
    std::vector<int> signalNumbers_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace platform
