#pragma once
// Each command-line mode, run with what its flag's arguments say. Every runner gives the process's
// exit status: synchronous modes as soon as they are done, the others when the event loop they
// run ends. Main thread.
#include "app/shell/modes/ModeArguments.h"

#include <string>

namespace ModeRunners {

int menuSelfTest(const std::string& title);
int menuShot(const std::string& pngPath);
int previewSelfTest(const ModeArguments::PreviewSelfTest& call);
int snapshotInfo();
int helpShot(const ModeArguments::HelpShot& call);
int settingsShot(const ModeArguments::SettingsShot& call);
int diagnostics();
int selectScreenSaver(bool replacingOther);
struct SetupSelfTest {
    bool install = true;
    bool force = false;
    bool uninstall = false;
};
int setupSelfTest(const SetupSelfTest& call);
int aboutShot(const std::string& pngPath, bool dark);
int setupShot(const std::string& pngPath);

// The end of every mode: through the app's one exit path; for a mode that runs no event loop the
// status is also given back at once.
int finishedWith(int status);
// Runs the app's event loop until a mode's scheduled work ends it; gives its status. Closing a
// window never ends it.
int runEventLoop();
// A wait of `seconds`, a negative one running at once.
double delay(double seconds);

}  // namespace ModeRunners
