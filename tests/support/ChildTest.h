#pragma once
// Running one test of this test binary again in a child process, for what is chosen once per
// process: Qt's platform and screens, the scale factor, a display of its own.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <string>

namespace testsupport {

// Runs the tests of this binary that `filter` selects (DISABLED_ ones included) in a new process
// with `environment`, through `wrapper` first when one is given (a program and its arguments).
// True when it ended normally with status 0 and one test passed; everything it printed goes to
// `output`.
bool runTestInChild(const QString& filter, const QProcessEnvironment& environment, QString* output,
                    const QStringList& wrapper = {});

// The environment of a test process of this binary that a test starts itself: what this process's
// own code sees (environmentSeenHere()), on this process's scratch machine.
QProcessEnvironment childTestEnvironment();

// The environment as this process's own code sees it (environmentSeenHere()) with `name` set to
// `value`.
QProcessEnvironment environmentWith(const QString& name, const QString& value);

// A QT_QPA_PLATFORM value for offscreen screens as `screensJson` describes them (Qt's offscreen
// configuration file, written into `folder`).
QString offscreenScreens(const std::string& folder, const std::string& screensJson);

}  // namespace testsupport
