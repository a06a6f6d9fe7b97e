#include "tests/e2e/EngineProcess.h"
#include "tests/support/AppEnvironment.h"

#include <QDir>
#include <QFile>

#include <csignal>

namespace e2e {

EngineEnvironment withoutDisplay(const std::string& home, const std::string& systemRoot, const QString& platform) {
    EngineEnvironment environment;
    environment.home = home;
    environment.systemRoot = systemRoot;
    environment.platform = platform;
    return environment;
}

QString EngineProcess::executable() { return QStringLiteral(NORVA_ENGINE_EXECUTABLE); }

QString EngineProcess::fixtureBundle(const QString& name) {
    return QStringLiteral(NORVA_SAVER_FIXTURES_DIR) + QLatin1Char('/') + name;
}

QString EngineProcess::lumoraSaver() { return QStringLiteral(NORVA_LUMORA_SAVER); }

QProcessEnvironment processEnvironment(const EngineEnvironment& environment) {
    QProcessEnvironment variables = testsupport::environmentSeenHere();
    for (const char* name : {"NORVA_EFFECT", "NORVA_GENERIC_DESKTOP", "NORVA_TEST_DESKTOP_DIR", "WAYLAND_DISPLAY",
                             "DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR",
                             "XDG_CACHE_HOME"})
        variables.remove(QString::fromLatin1(name));
    variables.insert(QStringLiteral("HOME"), QString::fromStdString(environment.home));
    variables.insert(QStringLiteral("NORVA_SYSTEM_ROOT"), QString::fromStdString(environment.systemRoot));
    if (environment.runtimeFolder && !environment.runtimeDir.isEmpty()) {
        variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), environment.runtimeDir);
    } else if (environment.runtimeFolder) {
        const QString runtime = QString::fromStdString(environment.home) + QStringLiteral("/.runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    }
    if (!environment.temporaryFolder.isEmpty())
        variables.insert(QStringLiteral("TMPDIR"), environment.temporaryFolder);
    if (!environment.platform.isEmpty()) variables.insert(QStringLiteral("QT_QPA_PLATFORM"), environment.platform);
    if (!environment.display.isEmpty()) variables.insert(QStringLiteral("DISPLAY"), environment.display);
    if (!environment.busAddress.isEmpty())
        variables.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), environment.busAddress);
    if (!environment.testDesktopDir.isEmpty())
        variables.insert(QStringLiteral("NORVA_TEST_DESKTOP_DIR"), environment.testDesktopDir);
    return variables;
}

EngineProcess::EngineProcess(const EngineEnvironment& environment) {
    process_.setProcessEnvironment(processEnvironment(environment));
    process_.setStandardOutputFile(QProcess::nullDevice());
}

EngineProcess::~EngineProcess() {
    if (!isRunning()) return;
    process_.kill();
    process_.waitForFinished(5000);
}

void EngineProcess::start(const QStringList& arguments) { process_.start(executable(), arguments); }

int EngineProcess::waitForExit(int timeoutMilliseconds) {
    const bool ended = waitUntil([this] { return !isRunning(); }, timeoutMilliseconds);
    errorOutput();  // what it wrote comes before the note on how it ended
    if (!ended) {
        errors_ += QStringLiteral("[still running after %1 ms]\n").arg(timeoutMilliseconds);
        return -1;
    }
    if (process_.exitStatus() != QProcess::NormalExit) {
        errors_ += QStringLiteral("[ended by signal %1]\n").arg(process_.exitCode());
        return -1;
    }
    return process_.exitCode();
}

bool EngineProcess::catchesTermination() const {
    // "SigCgt:" in /proc/<pid>/status: the caught signals as a hexadecimal mask, signal n at bit n - 1.
    QFile status(QStringLiteral("/proc/%1/status").arg(processId()));
    if (processId() <= 0 || !status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("SigCgt:")) continue;
        bool valid = false;
        const qulonglong caught = line.mid(7).trimmed().toULongLong(&valid, 16);
        return valid && (caught >> (SIGTERM - 1) & 1u) != 0;
    }
    return false;
}

QString EngineProcess::errorOutput() {
    errors_ += QString::fromLocal8Bit(process_.readAllStandardError());
    return errors_;
}

int EngineProcess::run(const QStringList& arguments, int timeoutMilliseconds) {
    start(arguments);
    return waitForExit(timeoutMilliseconds);
}

}  // namespace e2e
