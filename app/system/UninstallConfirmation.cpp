#include "app/system/UninstallConfirmation.h"

#include "app/foundation/Catalog.h"
#include "app/foundation/HelperLog.h"
#include "app/system/InstallerTestMode.h"
#include "app/system/InstallerUninstall.h"
#include "platform/core/AppExit.h"
#include "platform/core/Files.h"
#include "platform/gui/Workspace.h"
#include "platform/system/MainBundle.h"
#include "platform/saver/Bundle.h"

#include <utility>

namespace UninstallConfirmation {

namespace {

std::function<void(int)>& processEnd() {
    static std::function<void(int)> end = platform::AppExit::exit;
    return end;
}

void endProcess() { processEnd()(0); }

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

platform::AlertRequest confirmation() {
    const std::string& name = Catalog::productName;
    platform::AlertRequest request;
    request.messageText = "Uninstall " + name + "?";
    request.informativeText = "This removes the " + name + " screen saver from your Screen Savers folder and stops " +
                              name + " opening at login.";
    request.buttons = {"Uninstall", "Cancel"};
    request.firstButtonDestructive = true;
    request.checkboxes = {{"Also delete my settings and desktop pictures (/Users/Shared/NorvaSavers)", true},
                          {"Move " + name + ".app to the Trash", true}};
    return request;
}

platform::AlertRequest uninstalled() {
    const std::string& name = Catalog::productName;
    platform::AlertRequest request;
    request.messageText = name + " is uninstalled";
    request.informativeText = "You can drag " + name +
                              ".app to the Trash. If you want it back, open it again and Setup reinstalls the "
                              "screen saver.";
    return request;
}

bool isAppBundle(const std::string& path) {
    if (!endsWith(path, ".app")) return false;
    auto bundle = platform::Bundle::at(path);
    auto executable = bundle ? bundle->executablePath() : std::nullopt;
    return executable && platform::Files::isRegularFile(*executable);
}

ScopedProcessEnd::ScopedProcessEnd(std::function<void(int status)> end)
    : previous_(std::exchange(processEnd(), std::move(end))) {}

ScopedProcessEnd::~ScopedProcessEnd() { processEnd() = std::move(previous_); }

}  // namespace UninstallConfirmation

void confirmUninstall() {
    using namespace UninstallConfirmation;
    auto& dialogs = platform::Dialogs::shared();
    const platform::AlertResponse answer = dialogs.runAlert(confirmation());
    if (answer.buttonIndex != 0) return;
    const auto ticked = [&](Checkbox box) { return box < answer.checkboxes.size() && answer.checkboxes[box]; };

    Installer::uninstall(ticked(deleteData));

    const std::string app = platform::MainBundle::mainBundlePath();
    const bool trashable = ticked(moveToTrash) && !Installer::testing() && isAppBundle(app);
    if (ticked(moveToTrash) && !Installer::testing() && !trashable)
        helperLog().log("uninstall: %{public}s is not an app bundle; it stays where it is", app);
    if (!trashable) {
        dialogs.runAlert(uninstalled());
        endProcess();
        return;
    }
    platform::Workspace::recycle(app, [](const platform::Status& outcome) {
        if (!outcome) helperLog().error("uninstall: %{public}s", outcome.error());
        endProcess();
    });
}
