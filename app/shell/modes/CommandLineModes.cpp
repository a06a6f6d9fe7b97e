#include "app/shell/modes/CommandLineModes.h"

#include "app/shell/demo/LiveDemo.h"
#include "app/shell/modes/ModeArguments.h"
#include "app/shell/modes/ModeRunners.h"

namespace CommandLineModes {

std::optional<int> run(const QStringList& arguments) {
    using ModeArguments::Mode;
    const std::optional<ModeArguments::ModeCall> call = ModeArguments::findMode(arguments);
    if (!call) return std::nullopt;
    const QStringList& after = call->after;
    const auto has = [&arguments](const char* modifier) { return ModeArguments::hasModifier(arguments, modifier); };
    switch (call->mode) {
    case Mode::menuSelfTest:
        return ModeRunners::menuSelfTest(after[0].toStdString());
    case Mode::menuShot:
        return ModeRunners::menuShot(after[0].toStdString());
    case Mode::previewSelfTest:
        return ModeRunners::previewSelfTest(ModeArguments::previewSelfTest(after));
    case Mode::snapshotInfo:
        return ModeRunners::snapshotInfo();
    case Mode::helpShot:
        return ModeRunners::helpShot(ModeArguments::helpShot(after));
    case Mode::settingsShot:
        return ModeRunners::settingsShot(ModeArguments::settingsShot(after));
    case Mode::liveDemo:
        return LiveDemo::run(after[0].toStdString());
    case Mode::diagnostics:
        return ModeRunners::diagnostics();
    case Mode::selectScreenSaver:
        return ModeRunners::selectScreenSaver(has("--force"));
    case Mode::setupSelfTest:
        return ModeRunners::setupSelfTest({!has("--no-install"), has("--force"), has("--uninstall")});
    case Mode::aboutShot:
        return ModeRunners::aboutShot(after[0].toStdString(), has("--dark"));
    case Mode::setupShot:
        return ModeRunners::setupShot(after[0].toStdString());
    }
    return std::nullopt;
}

}  // namespace CommandLineModes
