#include "tests/support/ChildTest.h"

#include "tests/support/AppEnvironment.h"
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/ScratchMachine.h"

#include <QCoreApplication>
#include <QProcess>

namespace testsupport {

namespace {
constexpr int kChildTimeoutMilliseconds = 60000;
}

bool runTestInChild(const QString& filter, const QProcessEnvironment& environment, QString* output,
                    const QStringList& wrapper) {
    QProcess child;
    QProcessEnvironment childEnvironment = environment;
    handMachineTo(childEnvironment);
    child.setProcessEnvironment(childEnvironment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments = wrapper;
    arguments << QCoreApplication::applicationFilePath() << "--gtest_also_run_disabled_tests"
              << "--gtest_filter=" + filter;
    const QString program = arguments.takeFirst();
    child.start(program, arguments);
    const bool finished = child.waitForFinished(kChildTimeoutMilliseconds);
    *output = QString::fromLocal8Bit(child.readAll());
    return finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
           output->contains("[  PASSED  ] 1 test");
}

QProcessEnvironment childTestEnvironment() {
    QProcessEnvironment environment = environmentSeenHere();
    handMachineTo(environment);
    return environment;
}

QProcessEnvironment environmentWith(const QString& name, const QString& value) {
    QProcessEnvironment environment = environmentSeenHere();
    environment.insert(name, value);
    return environment;
}

QString offscreenScreens(const std::string& folder, const std::string& screensJson) {
    const std::string config = folder + "/screens.json";
    writeFile(config, screensJson);
    return "offscreen:configfile=" + QString::fromStdString(config);
}

}  // namespace testsupport
