#include "app/shell/demo/DemoState.h"

#include "app/preview/LivePreviewView.h"
#include "app/shell/demo/DemoMeasures.h"
#include "app/shell/demo/DemoWindows.h"
#include "platform/core/Text.h"
#include "platform/gui/AppState.h"
#include "platform/gui/WindowVisibility.h"

#include <cstdio>

namespace DemoState {

namespace {
using platform::Text::trueOrFalse;
}  // namespace

std::string line(const Facts& facts) {
    char footprint[64];
    std::snprintf(footprint, sizeof footprint, "%.0f", facts.footprintMB);
    return std::string("occlusionVisible=") + trueOrFalse(facts.occlusionVisible) + " active=" + trueOrFalse(facts.active) +
           " live=" + facts.live.value_or("none") + " frozen=" + trueOrFalse(facts.frozen) +
           " starts=" + std::to_string(facts.starts) + " stops=" + std::to_string(facts.stops) +
           " stoppedStillAlive=" + std::to_string(facts.stoppedStillAlive) + " footprint=" + footprint + "MB";
}

Facts gather() {
    Facts facts;
    QWidget* window = DemoWindows::settingsWindow();
    facts.occlusionVisible = window && platform::WindowVisibility::of(window)->isSeen();
    facts.active = platform::AppState::shared().isActive();
    if (LivePreviewView* current = LivePreviewView::current()) {
        facts.live = current->effectID();
        facts.frozen = current->isFrozen();
    }
    facts.starts = LivePreviewView::starts();
    facts.stops = LivePreviewView::stops();
    facts.stoppedStillAlive = LivePreviewView::alive();
    facts.footprintMB = DemoMeasures::footprintMB();
    return facts;
}

}  // namespace DemoState
