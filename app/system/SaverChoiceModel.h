#pragma once
// The system's screen-saver choice as one place of the app shows it, and the switch to
// Lumora.saver. While started, the choice is read again every 1.5 s and whenever the app becomes
// active. The switch runs on the thread pool and reports on the main thread. Every owner makes an
// instance of its own; instances share nothing but the wallpaper store they read.
//
// Main thread only. A model is always held by a shared_ptr (create()): a running switch keeps it
// alive until its result has been applied, so the result also reaches a model whose owner is gone.
// The timer and the activation handler never keep it alive.
#include "app/system/InstallerSelection.h"
#include "platform/core/Clock.h"

#include <QObject>

#include <memory>

class SaverChoiceModel : public QObject, public std::enable_shared_from_this<SaverChoiceModel> {
    Q_OBJECT
    struct Passkey {};

public:
    // Seconds between two reads of the choice while started.
    static constexpr double refreshInterval = 1.5;
    // Present with any value, also empty: new models start with the guide shown.
    static constexpr const char* showGuideVariable = "LUMORA_SHOW_GUIDE";

    // Reads the choice now; not started, no switch running, not failed, the guide shown when
    // showGuideVariable is set.
    static std::shared_ptr<SaverChoiceModel> create();
    explicit SaverChoiceModel(Passkey);

    const Installer::Selection& selection() const { return selection_; }
    bool working() const { return working_; }  // a switch runs in the background
    bool failed() const { return failed_; }    // the last switch did not make Lumora.saver the choice
    bool showGuide() const { return showGuide_; }
    void setShowGuide(bool show);

    // Refreshes now, then on every activation of the app and every refreshInterval seconds until
    // stop(). Starting again refreshes once more and keeps one timer and one activation handler.
    void start();
    void stop();

    // Reads the choice; selection changes (and selectionChanged is sent) only when it differs.
    // Reading ours clears failed and showGuide.
    void refresh();

    // Makes Lumora.saver the choice in the background (with replacingOther false, slots naming
    // another existing saver are left alone); then working goes false, a failure sets failed and
    // showGuide, and the choice is refreshed. A call while a switch runs starts another switch.
    void use(bool replacingOther);

    // The switch after the user's confirmation (LaunchPrompt::confirmSwitch), replacing another
    // saver; nothing when the choice is ours already or the user declines.
    void chooseThis();

    // Shows the guide and opens the system's screen-saver settings.
    void openSettings();

signals:
    void selectionChanged();
    // Sent on every assignment, also of the value already held.
    void workingChanged();
    void failedChanged();
    void showGuideChanged();

private:
    void setWorking(bool working);
    void setFailed(bool failed);
    void finishSwitch(bool switched);

    Installer::Selection selection_;
    bool working_ = false;
    bool failed_ = false;
    bool showGuide_;
    platform::RepeatingTimer timer_;
    QMetaObject::Connection activeObserver_;
};
