#pragma once
// The saver host's end of its link to the supervisor (a socket descriptor it inherited): tells it
// when the windows are up, when the views animate and each frame (the heartbeat); says when the
// supervisor asks for the end of the run. Sending never blocks: a message that does not fit is
// dropped (a full socket means the supervisor is behind, and the next frame beats again).
#include <QObject>

class QSocketNotifier;

namespace engine {

class HostLink : public QObject {
    Q_OBJECT
public:
    // Takes over `socket`.
    explicit HostLink(int socket, QObject* parent = nullptr);
    ~HostLink() override;

    void sendShown();
    void sendStarted();
    void sendFrame();

signals:
    // The supervisor asked for the end of the run, or went away.
    void stopAsked();

private:
    void send(char message);
    void readMessages();

    int socket_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace engine
