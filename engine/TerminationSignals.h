#pragma once
// SIGTERM and SIGINT end a run the same way input does, on the main thread: the signal handler
// only writes a byte to a socket that the event loop watches.
#include <QObject>

class QSocketNotifier;

namespace engine {

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // Installs the handlers for the life of the object (one instance per process).
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received();

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace engine
