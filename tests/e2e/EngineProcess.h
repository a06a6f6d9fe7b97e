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

// How long a test gives a child process to come up, to answer or to end: long, as a loaded machine
// may keep it waiting for seconds; a wait that holds only on an idle machine is a fault.
constexpr int kChildDeadlineMilliseconds = 20000;

struct EngineEnvironment {
    std::string home;
    std::string systemRoot;
    QString platform;        // QT_QPA_PLATFORM
    QString display;         // DISPLAY; empty: unset
    QString busAddress;      // DBUS_SESSION_BUS_ADDRESS; empty: unset
    QString testDesktopDir;  // NORVA_TEST_DESKTOP_DIR; empty: unset
    bool runtimeFolder = true;  // XDG_RUNTIME_DIR "<home>/.runtime" (made), or runtimeDir; false: unset
    QString runtimeDir;         // with runtimeFolder: XDG_RUNTIME_DIR as given, made by the test
    QString temporaryFolder;    // TMPDIR; empty: the test's own
};

// No display and no bus: only the given Qt platform ("offscreen", optionally with its configfile).
EngineEnvironment withoutDisplay(const std::string& home, const std::string& systemRoot, const QString& platform);

// The variables the engine is started with: the test's own, with the places and servers of
// `environment` (its runtime folder made) and without what would reach past them.
QProcessEnvironment processEnvironment(const EngineEnvironment& environment);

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
    // The exit status; -1 when it did not end in time or crashed (errorOutput() then says which).
    int waitForExit(int timeoutMilliseconds = kChildDeadlineMilliseconds);
    // Whether the process has a handler of its own for SIGTERM now: from then on terminate() ends
    // it the way it chooses; before, SIGTERM's default disposition kills it.
    bool catchesTermination() const;
    void terminate() { process_.terminate(); }
    // What the process wrote to stderr so far, and how it ended when that was not normally.
    QString errorOutput();

    // Starts, waits and gives the exit status.
    int run(const QStringList& arguments, int timeoutMilliseconds = kChildDeadlineMilliseconds);

private:
    QProcess process_;
    QString errors_;
};

}  // namespace e2e
