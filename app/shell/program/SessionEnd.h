#pragma once
// SIGTERM, SIGHUP, SIGINT (Ctrl-C in the terminal that started the app) and the end of the desktop
// session end the app at once, on the main thread and past the quit rules' questions: each asks
// platform::Termination for a system quit. Main thread only; one instance per process.
#include "platform/core/TerminationSignals.h"

#include <QObject>

class QGuiApplication;

class SessionEnd : public QObject {
    Q_OBJECT

public:
    explicit SessionEnd(QGuiApplication& application, QObject* parent = nullptr);

private:
    platform::TerminationSignals signals_;
};
