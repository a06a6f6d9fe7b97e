#include "tests/e2e/EngineProcess.h"

#include <QDir>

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

EngineProcess::EngineProcess(const EngineEnvironment& environment) {
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"NORVA_EFFECT", "NORVA_GENERIC_DESKTOP", "NORVA_TEST_DESKTOP_DIR", "WAYLAND_DISPLAY",
                             "DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM"})
        variables.remove(QString::fromLatin1(name));
    variables.insert(QStringLiteral("HOME"), QString::fromStdString(environment.home));
    variables.insert(QStringLiteral("NORVA_SYSTEM_ROOT"), QString::fromStdString(environment.systemRoot));
    const QString runtime = QString::fromStdString(environment.home) + QStringLiteral("/.runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    if (!environment.platform.isEmpty()) variables.insert(QStringLiteral("QT_QPA_PLATFORM"), environment.platform);
    if (!environment.display.isEmpty()) variables.insert(QStringLiteral("DISPLAY"), environment.display);
    if (!environment.busAddress.isEmpty())
        variables.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), environment.busAddress);
    if (!environment.testDesktopDir.isEmpty())
        variables.insert(QStringLiteral("NORVA_TEST_DESKTOP_DIR"), environment.testDesktopDir);
    process_.setProcessEnvironment(variables);
    process_.setStandardOutputFile(QProcess::nullDevice());
}

EngineProcess::~EngineProcess() {
    if (!isRunning()) return;
    process_.kill();
    process_.waitForFinished(5000);
}

void EngineProcess::start(const QStringList& arguments) { process_.start(executable(), arguments); }

int EngineProcess::waitForExit(int timeoutMilliseconds) {
    waitUntil([this] { return !isRunning(); }, timeoutMilliseconds);
    if (isRunning() || process_.exitStatus() != QProcess::NormalExit) return -1;
    return process_.exitCode();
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
