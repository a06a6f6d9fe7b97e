#include "app/preview/GenericDesktopEnvironment.h"

#include "app/foundation/HelperLog.h"
#include "platform/core/Env.h"

#include <QCoreApplication>
#include <QThread>

namespace GenericDesktopEnvironment {

namespace {

bool onMainThread(const char* change) {
    const auto* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) return true;
    helperLog().error("helper %{public}s of %{public}s refused off the main thread", std::string(change),
                      std::string(kVariable));
    return false;
}

}  // namespace

bool launchedWithGeneric() {
    static const bool launched = platform::Env::get(kVariable) == std::optional<std::string>("1");
    return launched;
}

void useGenericDesktop() {
    launchedWithGeneric();
    if (!onMainThread("a change")) return;
    if (platform::Env::get(kVariable) == std::optional<std::string>("1")) return;
    platform::Env::set(kVariable, "1");
}

void releaseGenericDesktop() {
    if (launchedWithGeneric() || !onMainThread("a removal")) return;
    if (!platform::Env::isSet(kVariable)) return;
    platform::Env::unset(kVariable);
}

}  // namespace GenericDesktopEnvironment
