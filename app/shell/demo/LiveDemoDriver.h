#pragma once
// The runner of "--live-demo": plays the script's lines against the settings window, the settings
// file and the live preview. It runs on a thread of its own; every step that touches the model,
// the windows, the app or the live preview is sent to the main thread and waited for (run on the
// spot when the runner is the main thread itself, as in tests). Its pauses go through
// platform::Clock. At the end it restores every setting the script changed, prints
// "LIVE DEMO DONE" and ends the app through platform::AppExit with status 0.
#include "app/shell/demo/DemoRecorder.h"
#include "app/shell/demo/DemoScript.h"
#include "platform/core/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class SettingsModel;
class SettingsWindowController;

class LiveDemoDriver {
public:
    static constexpr double kSettleSeconds = 1.5;

    // `print` writes one line of output and flushes it; the driver calls it from one thread at a time.
    LiveDemoDriver(SettingsModel& model, SettingsWindowController& controller,
                   std::function<void(const std::string&)> print);
    ~LiveDemoDriver();

    // The whole run: open, settle, play, close, then AppExit::exit(0).
    void run(const std::vector<DemoScript::Line>& lines);

    // The settings window on the first installed effect's page (the default page without one),
    // kept above the other windows.
    void open();
    void play(const std::vector<DemoScript::Line>& lines);
    // Ends a recording that still runs, restores the settings the script changed and prints
    // "LIVE DEMO DONE".
    void close();

    // The state line (DemoState), built on the main thread.
    std::string state();

    // The recorder thread's time: real time from the start, a test's own when it sets one.
    void setRecorderPacing(DemoRecorder::Pacing pacing);

private:
    void playLine(const DemoScript::Line& line);
    void select(const std::string& page);
    void set(const std::string& key, const std::string& json);
    void restore();
    void record(const std::string& folder, const std::string& rate);
    void stopRecording();
    void measure(const std::string& seconds, const std::string& label);
    void soak(const std::string& count, const std::string& interval);
    void pause(double seconds);
    void onMain(const std::function<void()>& work);
    void say(const std::string& line);

    SettingsModel& model_;
    SettingsWindowController& controller_;
    std::function<void(const std::string&)> print_;
    std::mutex printing_;
    // Each key the script set, with its value in the settings file before the first set (nothing: absent).
    std::map<std::string, std::optional<platform::Value>> originals_;
    std::unique_ptr<DemoRecorder> recorder_;
};
