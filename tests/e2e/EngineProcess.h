#pragma once
// The engine as a child process of a test, with an environment of the test's choosing. Waiting
// keeps the test's event loop turning, so notifications from the child arrive meanwhile.
#include "tests/support/EventLoopWait.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

namespace e2e {

using testsupport::waitUntil;

struct EngineEnvironment {
    std::string home;
    std::string systemRoot;
    QString platform;        // QT_QPA_PLATFORM
    QString display;         // DISPLAY; empty: unset
    QString busAddress;      // DBUS_SESSION_BUS_ADDRESS; empty: unset
    QString testDesktopDir;  // NORVA_TEST_DESKTOP_DIR; empty: unset
};

// No display and no bus: only the given Qt platform ("offscreen", optionally with its configfile).
EngineEnvironment withoutDisplay(const std::string& home, const std::string& systemRoot, const QString& platform);

class EngineProcess {
public:
    static QString executable();
    static QString fixtureBundle(const QString& name);  // a bundle of tests/fixtures/saver_bundles
    static QString lumoraSaver();

    explicit EngineProcess(const EngineEnvironment& environment);
    ~EngineProcess();

    void start(const QStringList& arguments);
    bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    qint64 processId() const { return process_.processId(); }
    // The exit status; -1 when it did not end in time or crashed.
    int waitForExit(int timeoutMilliseconds = 20000);
    void terminate() { process_.terminate(); }
    QString errorOutput();

    // Starts, waits and gives the exit status.
    int run(const QStringList& arguments, int timeoutMilliseconds = 20000);

private:
    QProcess process_;
    QString errors_;
};

}  // namespace e2e
