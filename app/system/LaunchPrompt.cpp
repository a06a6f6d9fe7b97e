#include "app/system/LaunchPrompt.h"

#include "app/foundation/HelperLog.h"
#include "app/system/InstallerDefaults.h"
#include "app/system/InstallerSaverState.h"
#include "app/system/InstallerSelection.h"
#include "app/system/InstallerSettingsPanes.h"
#include "app/system/LaunchPromptAlerts.h"
#include "platform/core/Clock.h"
#include "platform/system/Dialogs.h"

#include <QThreadPool>

namespace LaunchPrompt {

namespace {

// What this run remembers; touched on the main thread only.
struct Memory {
    bool showing = false;                      // the offer is on screen
    std::optional<Installer::Selection> asked;  // the selection offered last
};

Memory& memory() {
    static Memory state;
    return state;
}

bool storedFlag(std::string_view name) {
    const auto value = Installer::defaults().object(std::string(name));
    return value ? value->boolean().value_or(true) : true;
}

void storeFlag(std::string_view name, bool on) {
    Installer::defaults().set(std::string(name), platform::PlistNode(on));
}

void showSwitchResult(bool switched) {
    if (switched) {
        platform::Dialogs::shared().runAlert(Alerts::switched());
        return;
    }
    if (platform::Dialogs::shared().runAlert(Alerts::notSwitched()).buttonIndex == 0)
        Installer::openScreenSaverSettings();
}

// The switch blocks for seconds: it runs on the global pool, and its result comes back on the main
// queue.
void startSwitch() {
    QThreadPool::globalInstance()->start([] {
        const bool switched = Installer::selectLumora(true);
        platform::MainQueue::async(nullptr, [switched] { showSwitchResult(switched); });
    });
}

// The selection to offer a switch from; nothing when there is none to offer.
std::optional<Installer::Selection> selectionToOffer() {
    using Case = Installer::Selection::Case;
    Installer::Selection selection = Installer::currentSelection();
    if (selection.is(Case::ours)) {
        memory().asked.reset();  // a later change away from Lumora is offered again
        return std::nullopt;
    }
    if (selection.is(Case::unknown)) return std::nullopt;
    return selection;
}

}  // namespace

bool enabled() { return storedFlag(key); }
void setEnabled(bool on) { storeFlag(key, on); }

bool confirmOnUse() { return storedFlag(confirmKey); }
void setConfirmOnUse(bool on) { storeFlag(confirmKey, on); }

void offerIfNeeded(const std::string& reason) {
    if (!enabled() || memory().showing || !Installer::setupDone()) return;
    if (Installer::saverState() != Installer::SaverState::current) return;
    const auto selection = selectionToOffer();
    if (!selection || memory().asked == selection) return;
    memory().asked = selection;
    helperLog().log("launch prompt (%{public}s): selection %{public}s", reason, selection->text());

    const bool named = selection->is(Installer::Selection::Case::other);
    memory().showing = true;
    const auto answer =
        platform::Dialogs::shared().runAlert(Alerts::offer(named ? std::optional(selection->name()) : std::nullopt));
    if (answer.suppressed) setEnabled(false);
    if (answer.buttonIndex == 0) startSwitch();
    memory().showing = false;
}

bool confirmSwitch(const std::optional<std::string>& from) {
    if (!confirmOnUse()) return true;
    const auto answer = platform::Dialogs::shared().runAlert(Alerts::confirm(from));
    if (answer.suppressed) setConfirmOnUse(false);
    return answer.buttonIndex == 0;
}

void resetMemory() { memory() = Memory{}; }

}  // namespace LaunchPrompt
