#include "tests/e2e_modes/AppRun.h"

#include "platform/core/Files.h"
#include "tests/support/AppEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>

#include <filesystem>
#include <memory>

#include <sys/stat.h>

namespace e2emodes {

namespace {

void startIn(QProcess& process, const QProcessEnvironment& environment, const QStringList& arguments) {
    process.setProcessEnvironment(environment);
    process.start(AppMachine::program(), arguments);
}

AppResult finish(QProcess& process, int timeoutMilliseconds) {
    AppResult result;
    const bool ended = process.waitForFinished(timeoutMilliseconds);
    if (!ended) {
        process.kill();
        process.waitForFinished(5000);
    }
    result.output = QString::fromUtf8(process.readAllStandardOutput());
    result.errors = QString::fromUtf8(process.readAllStandardError());
    if (ended && process.exitStatus() == QProcess::NormalExit) result.status = process.exitCode();
    return result;
}

}  // namespace

QStringList AppResult::lines() const {
    QStringList list = output.split(u'\n');
    if (!list.isEmpty() && list.back().isEmpty()) list.removeLast();
    return list;
}

AppMachine::AppMachine() : runtime_(scratch_.root() + "/runtime") {
    EXPECT_TRUE(platform::Files::createFolders(runtime_));
    ::chmod(runtime_.c_str(), 0700);
}

QString AppMachine::program() { return QStringLiteral(NORVA_LUMORA_APP "/Contents/MacOS/Lumora"); }

std::string AppMachine::bundledSaver() { return NORVA_LUMORA_APP "/Contents/Resources/Lumora.saver"; }

std::string AppMachine::sampleEffect(const std::string& name) { return NORVA_SAMPLE_EFFECTS_DIR "/" + name + ".effect"; }

QProcessEnvironment AppMachine::environment() const {
    QProcessEnvironment environment = testsupport::appEnvironment({.home = scratch_.home(),
                                                                   .systemRoot = scratch_.systemRoot(),
                                                                   .runtimeDir = runtime_,
                                                                   .configHome = scratch_.root() + "/config",
                                                                   .dataHome = scratch_.root() + "/data",
                                                                   .display = display.toStdString(),
                                                                   .busAddress = {}});
    for (const auto& [name, value] : variables) environment.insert(name, value);
    return environment;
}

AppResult AppMachine::run(const QStringList& arguments, int timeoutMilliseconds) const {
    QProcess process;
    startIn(process, environment(), arguments);
    return finish(process, timeoutMilliseconds);
}

void AppMachine::installEffect(const std::string& name) const {
    const std::string folder = scratch_.home() + "/Library/Application Support/NorvaSavers/Effects";
    ASSERT_TRUE(platform::Files::createFolders(folder));
    std::filesystem::copy(sampleEffect(name), folder + "/" + name + ".effect",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
}

std::vector<AppResult> runTogether(const AppMachine& machine, const std::vector<QStringList>& runs,
                                   int timeoutMilliseconds) {
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList& arguments : runs) {
        processes.push_back(std::make_unique<QProcess>());
        startIn(*processes.back(), machine.environment(), arguments);
    }
    std::vector<AppResult> results;
    for (auto& process : processes) results.push_back(finish(*process, timeoutMilliseconds));
    return results;
}

}  // namespace e2emodes
