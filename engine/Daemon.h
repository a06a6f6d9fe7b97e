#pragma once
// The session's screen-saver daemon while it waits: starts a supervised run (SupervisedRun.h)
// when the display has had no input for the idle time, or at once when the pointer enters a hot
// corner set to start the saver (with the modifier keys that corner needs held); while the
// pointer rests in a corner set to disable the saver, idle starts nothing. It re-reads the
// settings (StartSettings.h) when the files they are read from change (SettingsFilesWatch.h;
// never for other files beside them), and at once on reload(). Waiting costs no polling: idle
// checks sleep until the threshold can be reached, and the pointer is looked at only after it
// moved. Everything runs on the given loop.
//
// One run at a time: no run starts while another one owns the engine's bus name (a direct run),
// and nothing starts while its own run goes.
#include "engine/InputWatch.h"
#include "engine/SettingsFilesWatch.h"
#include "engine/StartSettings.h"
#include "platform/capture/IdleTime.h"
#include "platform/core/EventLoop.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SupervisedRun;

class Daemon {
public:
    // `hostArguments`: as for a direct run (DirectRun.h). `ended` comes once end() has ended the
    // run that went, if any.
    Daemon(platform::EventLoop& loop, std::vector<std::string> hostArguments, std::function<void()> ended);
    ~Daemon();
    Daemon(const Daemon&) = delete;
    Daemon& operator=(const Daemon&) = delete;

    void begin();
    // Re-reads every setting now (a restart of the stand-in); a run that goes carries on.
    void reload();
    // Ends the run that goes, if any, then reports ended.
    void end();

private:
    void reloadSettings();
    void onSettingsFilesChanged();
    void scheduleIdleCheck(std::optional<double> seconds);
    void checkIdle();
    void onPointerMoved(const PointerState& pointer);
    std::optional<StartSettings::Corner> cornerOf(const PointerState& pointer) const;
    void startRun(const char* why);
    void onRunFinished(int status);

    platform::EventLoop& loop_;
    std::vector<std::string> hostArguments_;
    std::function<void()> ended_;
    platform::IdleTime idleTime_;
    std::unique_ptr<InputWatch> input_;
    SettingsFilesWatch settingsFiles_;
    platform::EventLoop::Watch settingsFilesWatch_;
    std::int64_t idleSeconds_ = StartSettings::kDefaultIdleSeconds;
    StartSettings::Corners corners_;
    platform::EventLoop::Timer nextCheck_;
    platform::EventLoop::Timer reload_;
    std::shared_ptr<SupervisedRun> run_;
    platform::EventLoop::Timer finishedRunRelease_;
    std::optional<StartSettings::Corner> restingCorner_;
    std::optional<double> runEndedWithoutInputAt_;
    bool ending_ = false;
};

}  // namespace engine
