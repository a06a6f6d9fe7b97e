#pragma once
// What the first-run setup window shows: the installed saver with the outcome of the last install
// attempt, screen-recording access, the open-at-login wish and the system's screen-saver choice.
// While the window shows, the model installs or updates the saver and then refreshes every 2.0 s;
// once per model it makes Lumora.saver the screen saver by itself when the system shows only its
// default choice (or a stale or unreadable one), never replacing a saver that the user chose.
//
// Made only through create(): the automatic selection runs on the thread pool and keeps the model
// alive until its refresh has run on the main queue.
//
// Observation: every assignment of a published property emits objectWillChange() just before it
// and the property's own changed signal just after it, also when the new value equals the old one.
// Main thread only.
#include "app/system/InstallerSelection.h"
#include "platform/core/Clock.h"

#include <QObject>

#include <memory>
#include <optional>
#include <string>

class SetupModel : public QObject, public std::enable_shared_from_this<SetupModel> {
    Q_OBJECT

public:
    // Screen recording as preflight reads it, the stored open-at-login wish and the current
    // choice; the saver counted as not installed, no message, no error. Starts nothing.
    static std::shared_ptr<SetupModel> create();
    ~SetupModel() override;

    // Published properties.
    bool saverInstalled() const { return saverInstalled_; }        // as of the last refresh
    const std::string& saverMessage() const { return saverMessage_; }  // last install attempt
    const std::optional<std::string>& saverError() const { return saverError_; }
    bool screenRecording() const { return screenRecording_; }      // as of the last refresh
    bool openAtLogin() const { return openAtLogin_; }              // as last set through this model
    const Installer::Selection& selection() const { return selection_; }  // as of the last refresh
    bool selectTried() const { return selectTried_; }              // the automatic selection is decided

    // install(), then a refresh every 2.0 s (one timer, however often it is called).
    void start();
    // Ends the periodic refresh.
    void stop();
    bool isRefreshing() const { return timer_.isRunning(); }

    // Installs or updates the saver as its state requires, refreshes, then decides the automatic
    // selection (the first time the saver is installed and the choice is not ours).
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

private:
    SetupModel();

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

    void installAsStateRequires();
    void decideAutomaticSelection();

    bool saverInstalled_ = false;
    std::string saverMessage_;
    std::optional<std::string> saverError_;
    bool screenRecording_ = false;
    bool openAtLogin_ = false;
    Installer::Selection selection_ = Installer::Selection::unknown();
    bool selectTried_ = false;
    platform::RepeatingTimer timer_;
};
