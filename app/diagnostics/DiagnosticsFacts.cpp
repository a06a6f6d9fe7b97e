#include "app/diagnostics/DiagnosticsFacts.h"

#include "app/capture/CameraEnv.h"
#include "platform/capture/DisplayOutputs.h"
#include "platform/gui/Screens.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace Diagnostics {

namespace {

DisplaySource* overrideSource = nullptr;

bool isBuiltInPanel(const std::string& outputName) {
    std::string upper = outputName;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    for (const char* prefix : {"EDP", "LVDS", "DSI"})
        if (upper.rfind(prefix, 0) == 0) return true;
    return false;
}

QScreen* screenWithID(std::uint32_t id) {
    for (QScreen* screen : platform::Screens::all())
        if (platform::Screens::displayID(screen) == id) return screen;
    return nullptr;
}

void describeScreen(DisplayFact& fact, QScreen* screen) {
    if (!screen) return;
    fact.screenName = screen->name().toStdString();
    fact.scale = platform::Screens::backingScale(screen);
    const QRect bounds = screen->geometry();
    fact.x = bounds.x();
    fact.y = bounds.y();
    fact.width = bounds.width();
    fact.height = bounds.height();
}

std::uint32_t mainDisplayID() {
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? platform::Screens::displayID(primary) : 0;
}

// Without RandR (no X display, or the offscreen platform) each Qt screen is one active display.
DisplayFacts fromScreensAlone() {
    DisplayFacts facts;
    const auto screens = platform::Screens::all();
    facts.screenCount = static_cast<int>(screens.size());
    facts.activeCount = facts.onlineCount = facts.screenCount;
    const std::uint32_t mainID = mainDisplayID();
    for (QScreen* screen : screens) {
        DisplayFact fact;
        fact.id = platform::Screens::displayID(screen);
        describeScreen(fact, screen);
        const double scale = fact.scale.value_or(1.0);
        fact.pixelWidth = static_cast<int>(std::lround(fact.width * scale));
        fact.pixelHeight = static_cast<int>(std::lround(fact.height * scale));
        fact.isMain = fact.id == mainID;
        facts.active.push_back(std::move(fact));
    }
    return facts;
}

class RandrDisplaySource : public DisplaySource {
public:
    DisplayFacts read() override {
        const auto outputs = platform::DisplayOutputs::all();
        if (outputs.empty()) return fromScreensAlone();
        return factsFromOutputs(outputs, mainDisplayID(), static_cast<int>(platform::Screens::all().size()),
                                [](DisplayFact& fact) { describeScreen(fact, screenWithID(fact.id)); });
    }
};

}  // namespace

DisplayFacts factsFromOutputs(const std::vector<platform::DisplayOutputs::Output>& outputs, std::uint32_t mainID,
                              int screenCount, const std::function<void(DisplayFact&)>& describeScreen) {
    DisplayFacts facts;
    facts.screenCount = screenCount;
    std::map<std::uint32_t, std::vector<std::uint32_t>> outputsOfCrtc;
    for (const auto& output : outputs) {
        if (output.connected || output.isActive()) ++facts.onlineCount;
        if (output.isActive()) outputsOfCrtc[output.crtc].push_back(output.id);
    }
    for (const auto& output : outputs) {
        if (!output.isActive()) continue;
        DisplayFact fact;
        fact.id = output.id;
        fact.x = output.x;
        fact.y = output.y;
        fact.width = output.pixelWidth;
        fact.height = output.pixelHeight;
        describeScreen(fact);
        fact.pixelWidth = output.pixelWidth;
        fact.pixelHeight = output.pixelHeight;
        fact.isMain = output.id == mainID;
        fact.builtIn = isBuiltInPanel(output.name);
        const auto& shared = outputsOfCrtc[output.crtc];
        if (shared.size() > 1) {
            if (shared.front() != output.id) fact.mirrors = shared.front();
            else fact.inMirrorSet = true;
        }
        facts.active.push_back(std::move(fact));
    }
    facts.activeCount = static_cast<int>(facts.active.size());
    return facts;
}

DisplaySource& displaySource() {
    static RandrDisplaySource randr;
    return overrideSource ? *overrideSource : randr;
}

ScopedDisplaySource::ScopedDisplaySource(DisplaySource& source) : previous_(overrideSource) {
    overrideSource = &source;
}

ScopedDisplaySource::~ScopedDisplaySource() { overrideSource = previous_; }

MainThreadFacts gatherMainThreadFacts() {
    return {displaySource().read(), CameraEnv::status()};
}

}  // namespace Diagnostics
