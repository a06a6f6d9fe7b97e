// The host's effect: which one this run shows, loading it as the host's child view, the overlays
// over it and the start notification.
#include "saver/host/NorvaSaverView.h"

#include "saver/host/EffectChoice.h"
#include "saver/host/EffectLoader.h"
#include "saver/host/EffectStartedNotice.h"
#include "saver/host/NorvaDisplay.h"
#include "shared/NorvaGrade.h"
#include "shared/NorvaPrefs.h"
#include "shared/NorvaWatermark.h"

#include "platform/saver/Autoresizing.h"

std::vector<NorvaSaverView::Effect> NorvaSaverView::installedEffects() { return EffectDiscovery::installedEffects(); }

void NorvaSaverView::loadEffect() {
    auto effect = EffectChoice::choose(installedEffects(), EffectChoice::wantedIdentifier(effectID_));
    if (!effect) return;
    std::unique_ptr<platform::ScreenSaverView> view = EffectLoader::makeEffectView(effect->url, bounds(), isPreview());
    if (!view) return;  // the backdrop stays alone; the choice is not retried

    view->setAutoresizingMask(platform::ViewWidthSizable | platform::ViewHeightSizable);
    child_ = view.get();
    addSubview(view.release());
    effectID_ = effect->id;

    const platform::Dictionary values = NorvaPrefs::fileValues();
    NorvaGrade::install(this, values);
    NorvaWatermark::install(this, values);
    if (EffectStartedNotice::isWanted(values, isPreview()))
        EffectStartedNotice::post(currentDisplay(), effect->name);
}
