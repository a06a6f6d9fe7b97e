#pragma once
// What the first-run setup window shows: the installed saver with the outcome of the last install
// attempt, screen-recording access, the open-at-login wish and the system's screen-saver choice.
// While the window shows, the model installs or updates the saver and then refreshes every 2.0 s;
// once per model it makes Lumora.saver the screen saver by itself when the system shows only its
// default choice (or a stale or unreadable one), never replacing a saver that the user chose.
//
// Made only through create(). The install (checking the carried saver's seal, copying it) and the
// automatic selection take long, so they run on the thread pool; each keeps the model alive until
// its report has run on the main queue. While an install runs, `installing` is true and a further
// install() waits for nothing and starts nothing: the running one reports the state it finds.
//
// Observation: every assignment of a published property emits objectWillChange() just before it
// and the property's own changed signal just after it, also when the new value equals the old one.
// Main thread only.
#include "app/system/InstallerSelection.h"
#include "platform/core/Clock.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class SetupModel : public QObject, public std::enable_shared_from_this<SetupModel> {
    Q_OBJECT

public:
    // What one install attempt gives: the message to show (none: keep the earlier one) and the
    // failure, as sentences for the user.
    struct InstallOutcome {
        std::optional<std::string> message;
        std::optional<std::string> error;
    };
    // The install itself, run on a pool thread; it touches files and the log, never the model.
    using InstallWork = std::function<InstallOutcome()>;

    // Installs or updates Lumora.saver as Installer::saverState() requires (the default work).
    static InstallOutcome installAsStateRequires();

    // Screen recording as preflight reads it, the stored open-at-login wish and the current
    // choice; the saver counted as not installed, no message, no error. Starts nothing.
    static std::shared_ptr<SetupModel> create(InstallWork installWork = &SetupModel::installAsStateRequires);
    ~SetupModel() override;

    // Published properties.
    bool saverInstalled() const { return saverInstalled_; }        // as of the last refresh
    const std::string& saverMessage() const { return saverMessage_; }  // last install attempt
    const std::optional<std::string>& saverError() const { return saverError_; }
    bool screenRecording() const { return screenRecording_; }      // as of the last refresh
    bool openAtLogin() const { return openAtLogin_; }              // as last set through this model
    const Installer::Selection& selection() const { return selection_; }  // as of the last refresh
    bool selectTried() const { return selectTried_; }              // the automatic selection is decided
    bool installing() const { return installing_; }                // an install runs on the pool

    // A refresh every 2.0 s from now on (one timer, however often it is called), and install().
    void start();
    // Ends the periodic refresh.
    void stop();
    bool isRefreshing() const { return timer_.isRunning(); }

    // Clears the error and starts the install on the pool; once it has reported on the main queue,
    // the outcome is shown, the model refreshes and decides the automatic selection (the first time
    // the saver is installed and the choice is not ours). Nothing while an install runs.
    void install();
    // Reads screen recording, the choice and the installed saver anew.
    void refresh();
    // Asks for screen-recording access, opens its settings when not granted, refreshes.
    void allowScreenRecording();
    // Stores the open-at-login wish and changes the login item.
    void setLogin(bool on);

    // The messages install() gives.
    static inline const std::string installedMessage = "Installed in your Screen Savers folder.";
    static inline const std::string upToDateMessage = "Installed and up to date.";
    static inline const std::string newerMessage = "A newer copy is already installed.";
    static inline const std::string presentMessage = "Installed.";
    static inline const std::string noBundleError = "This copy of Lumora has no screen saver inside it.";

    // Seconds between two refreshes while started.
    static constexpr double refreshInterval = 2.0;

signals:
    void objectWillChange();
    void saverInstalledChanged();
    void saverMessageChanged();
    void saverErrorChanged();
    void screenRecordingChanged();
    void openAtLoginChanged();
    void selectionChanged();
    void selectTriedChanged();
    void installingChanged();

private:
    explicit SetupModel(InstallWork installWork);

    template <typename Value>
    void assign(Value& field, Value value, void (SetupModel::*changed)());

    void setSaverInstalled(bool value) { assign(saverInstalled_, value, &SetupModel::saverInstalledChanged); }
    void setSaverMessage(std::string value) { assign(saverMessage_, std::move(value), &SetupModel::saverMessageChanged); }
    void setSaverError(std::optional<std::string> value) {
        assign(saverError_, std::move(value), &SetupModel::saverErrorChanged);
    }
    void setScreenRecording(bool value) { assign(screenRecording_, value, &SetupModel::screenRecordingChanged); }
    void setOpenAtLogin(bool value) { assign(openAtLogin_, value, &SetupModel::openAtLoginChanged); }
    void setSelection(Installer::Selection value) { assign(selection_, std::move(value), &SetupModel::selectionChanged); }
    void setSelectTried(bool value) { assign(selectTried_, value, &SetupModel::selectTriedChanged); }
    void setInstalling(bool value) { assign(installing_, value, &SetupModel::installingChanged); }

    void finishInstall(const InstallOutcome& outcome);
    void decideAutomaticSelection();

    const InstallWork installWork_;

    bool saverInstalled_ = false;
    std::string saverMessage_;
    std::optional<std::string> saverError_;
    bool screenRecording_ = false;
    bool openAtLogin_ = false;
    Installer::Selection selection_ = Installer::Selection::unknown();
    bool selectTried_ = false;
    bool installing_ = false;
    platform::RepeatingTimer timer_;
};
