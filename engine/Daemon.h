#pragma once
// The session's screen-saver daemon while it waits: starts a supervised run (SupervisedRun.h)
// when the display has had no input for the idle time, or at once when the pointer enters a hot
// corner set to start the saver (with the modifier keys that corner needs held); while the
// pointer rests in a corner set to disable the saver, idle starts nothing. It re-reads the
// settings (StartSettings.h) when their files change, and at once on reload(). Waiting costs no
// polling: idle checks sleep until the threshold can be reached, and the pointer is looked at only
// after it moved.
//
// One run at a time: no run starts while another one owns the engine's bus name (a direct run),
// and nothing starts while its own run goes.
#include "engine/StartSettings.h"
#include "platform/capture/IdleTime.h"
#include "platform/core/Clock.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace platform {
class RawInputWatcher;
struct PointerState;
}  // namespace platform

namespace engine {

class SupervisedRun;

class Daemon : public QObject {
    Q_OBJECT
public:
    // `hostArguments`: as for a direct run (DirectRun.h).
    explicit Daemon(QStringList hostArguments, QObject* parent = nullptr);
    ~Daemon() override;

    void begin();
    // Re-reads every setting now (a restart of the stand-in); a run that goes carries on.
    void reload();
    // Ends the run that goes, if any, then emits ended().
    void end();

signals:
    void ended();

private:
    void reloadSettings();
    void watchSettingsFolders();
    void scheduleIdleCheck(std::optional<double> seconds);
    void checkIdle();
    void onPointerMoved(const platform::PointerState& pointer);
    std::optional<StartSettings::Corner> cornerOf(const platform::PointerState& pointer) const;
    void startRun(const char* why);
    void onRunFinished(int status);

    QStringList hostArguments_;
    platform::IdleTime idleTime_;
    std::unique_ptr<platform::RawInputWatcher> input_;
    QFileSystemWatcher settingsFiles_;
    std::int64_t idleSeconds_ = StartSettings::kDefaultIdleSeconds;
    StartSettings::Corners corners_;
    platform::WorkHandle nextCheck_;
    platform::WorkHandle reload_;
    std::unique_ptr<SupervisedRun> run_;
    std::optional<StartSettings::Corner> restingCorner_;
    std::optional<double> runEndedWithoutInputAt_;
    bool ending_ = false;
};

}  // namespace engine
