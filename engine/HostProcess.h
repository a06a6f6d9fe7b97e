#pragma once
// The saver host as a child process of the supervisor: the given program (the bundle's
// ScreenSaverEngine) started with "--host <descriptor>" after the given arguments, its output and
// errors going where the supervisor's go. Reports what the host says over its socket (see
// HostMessages.h) and its end.
#include <QObject>
#include <QProcess>
#include <QStringList>

class QSocketNotifier;

namespace engine {

class HostProcess : public QObject {
    Q_OBJECT
public:
    explicit HostProcess(QObject* parent = nullptr);
    // A host that still runs is killed and waited for.
    ~HostProcess() override;

    // False (nothing started) when the socket pair or the process cannot be made.
    bool start(const QString& program, const QStringList& arguments);
    void askToStop();
    // SIGKILL by pid.
    void kill();
    bool isRunning() const { return process_.state() != QProcess::NotRunning; }

signals:
    void shown();
    void started();
    // One or more frames since the last report.
    void framesDrawn();
    // `crashed`: ended by a signal; `exitCode` otherwise.
    void ended(bool crashed, int exitCode);

private:
    void readMessages();

    QProcess process_;
    int socket_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace engine
