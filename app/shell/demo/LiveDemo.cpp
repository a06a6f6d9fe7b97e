#include "app/shell/demo/LiveDemo.h"

#include "app/foundation/SettingsModel.h"
#include "app/settings/views/SettingsWindowController.h"
#include "app/shell/demo/DemoScript.h"
#include "app/shell/demo/LiveDemoDriver.h"
#include "platform/gui/AppState.h"

#include <QApplication>

#include <atomic>
#include <iostream>
#include <memory>
#include <thread>

namespace LiveDemo {

namespace {

void printLine(const std::string& line) { std::cout << line << '\n' << std::flush; }

// What the runner thread uses; it outlives the event loop when the run was ended from outside
// while the runner still waits for the main thread.
struct Run {
    SettingsModel model;
    SettingsWindowController controller{model};
    LiveDemoDriver driver{model, controller, printLine};
    std::atomic<bool> done{false};
};

}  // namespace

int run(const std::string& scriptPath) {
    const auto text = DemoScript::read(scriptPath);
    if (!text) {
        printLine("FAIL: cannot read script " + scriptPath);
        return 1;
    }
    const std::vector<DemoScript::Line> lines = DemoScript::parse(*text);

    SettingsWindowController::prepareApplication(*qApp);
    platform::AppState::shared().setActivationPolicy(platform::AppState::ActivationPolicy::regular);
    auto demo = std::make_unique<Run>();
    std::thread runner([&demo = *demo, lines] {
        demo.driver.run(lines);
        demo.done = true;
    });
    const int code = QApplication::exec();
    if (demo->done) {
        runner.join();
    } else {
        runner.detach();
        demo.release();  // the runner may still wait for the main thread; the process is ending
    }
    return code;
}

}  // namespace LiveDemo
