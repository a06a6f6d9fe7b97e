#pragma once
// Lumora.app run once as a child process in a scratch machine of the test's own: HOME, the system
// root and the XDG folders are fresh folders, the Qt platform is the X display given (or offscreen
// with no display at all) (tests/support/AppEnvironment.h), and LUMORA_TEST_HOME and
// LUMORA_SHOT_SCROLL are unset unless given.
#include "tests/support/ScratchEnvironment.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2emodes {

struct AppResult {
    int status = -1;  // -1: crashed or did not end in time
    QString output;
    QString errors;
    QStringList lines() const;  // the output's lines, without the final line feed
};

class AppMachine {
public:
    AppMachine();

    static QString program();
    static std::string bundledSaver();  // the saver inside the built app
    static std::string sampleEffect(const std::string& name);

    // The X display to run on; empty: offscreen, DISPLAY unset.
    QString display;
    // Further variables for the child (LUMORA_TEST_HOME, LUMORA_SHOT_SCROLL, ...).
    std::map<QString, QString> variables;

    QProcessEnvironment environment() const;
    // Runs the app with the arguments and waits for it.
    AppResult run(const QStringList& arguments, int timeoutMilliseconds = 30000) const;

    // The sample effect copied into the user's effect folder.
    void installEffect(const std::string& name) const;
    // <system root>/Users/Shared/NorvaSavers/settings.json
    std::string settingsFile() const { return scratch_.sharedFolder() + "/settings.json"; }
    const testsupport::ScratchEnvironment& scratch() const { return scratch_; }

private:
    testsupport::ScratchEnvironment scratch_;
    std::string runtime_;
};

// Several runs at once, each waited for; the results in the order given.
std::vector<AppResult> runTogether(const AppMachine& machine, const std::vector<QStringList>& runs,
                                   int timeoutMilliseconds = 30000);

}  // namespace e2emodes
