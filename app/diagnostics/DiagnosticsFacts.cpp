#include "app/diagnostics/DiagnosticsFacts.h"

#include "app/capture/CameraEnv.h"
#include "platform/capture/DisplayList.h"
#include "platform/capture/DisplayOutputs.h"
#include "platform/gui/Screens.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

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

class ListedDisplaySource : public DisplaySource {
public:
    DisplayFacts read() override {
        const auto outputs = platform::DisplayOutputs::all();
        if (outputs.empty()) return fromScreensAlone();
        return factsFromDisplays(platform::DisplayList::current(), outputs, mainDisplayID(),
                                 static_cast<int>(platform::Screens::all().size()),
                                 [](DisplayFact& fact) { describeScreen(fact, screenWithID(fact.id)); });
    }
};

using Output = platform::DisplayOutputs::Output;

const Output* outputWithID(const std::vector<Output>& outputs, std::uint32_t id) {
    const auto found =
        std::find_if(outputs.begin(), outputs.end(), [&](const Output& output) { return output.id == id; });
    return found == outputs.end() ? nullptr : &*found;
}

// A fact at a place in root-window pixels, before its Qt screen describes it.
DisplayFact factAt(std::uint32_t id, int x, int y, int pixelWidth, int pixelHeight,
                   const std::function<void(DisplayFact&)>& describeScreen) {
    DisplayFact fact;
    fact.id = id;
    fact.x = x;
    fact.y = y;
    fact.width = pixelWidth;
    fact.height = pixelHeight;
    describeScreen(fact);
    fact.pixelWidth = pixelWidth;
    fact.pixelHeight = pixelHeight;
    return fact;
}

}  // namespace

DisplayFacts factsFromDisplays(const std::vector<platform::ListedDisplay>& displays,
                               const std::vector<platform::DisplayOutputs::Output>& outputs, std::uint32_t mainID,
                               int screenCount, const std::function<void(DisplayFact&)>& describeScreen) {
    DisplayFacts facts;
    facts.screenCount = screenCount;
    std::set<std::uint32_t> firstOutputs, shown;
    for (const auto& display : displays) {
        if (!display.outputs.empty()) firstOutputs.insert(display.outputs.front());
        shown.insert(display.outputs.begin(), display.outputs.end());
    }
    std::set<std::uint32_t> mirrorsListed;
    for (const auto& display : displays) {
        DisplayFact fact =
            factAt(display.id, display.x, display.y, display.pixelWidth, display.pixelHeight, describeScreen);
        fact.isMain = display.id == mainID;
        const Output* first = display.outputs.empty() ? nullptr : outputWithID(outputs, display.outputs.front());
        fact.builtIn = first && isBuiltInPanel(first->name);
        std::vector<DisplayFact> mirrors;
        for (const Output& output : outputs) {
            if (!first || !first->isActive() || !output.isActive() || output.crtc != first->crtc) continue;
            if (firstOutputs.count(output.id) || !mirrorsListed.insert(output.id).second) continue;
            DisplayFact mirror =
                factAt(output.id, output.x, output.y, output.pixelWidth, output.pixelHeight, describeScreen);
            mirror.isMain = output.id == mainID;
            mirror.builtIn = isBuiltInPanel(output.name);
            mirror.mirrors = display.id;
            mirrors.push_back(std::move(mirror));
        }
        fact.inMirrorSet = !mirrors.empty();
        facts.active.push_back(std::move(fact));
        for (DisplayFact& mirror : mirrors) facts.active.push_back(std::move(mirror));
    }
    facts.activeCount = static_cast<int>(facts.active.size());
    facts.onlineCount = facts.activeCount;
    for (const Output& output : outputs)
        if ((output.connected || output.isActive()) && !shown.count(output.id) && !mirrorsListed.count(output.id))
            ++facts.onlineCount;
    return facts;
}

DisplaySource& displaySource() {
    static ListedDisplaySource listed;
    return overrideSource ? *overrideSource : listed;
}

ScopedDisplaySource::ScopedDisplaySource(DisplaySource& source) : previous_(overrideSource) {
    overrideSource = &source;
}

ScopedDisplaySource::~ScopedDisplaySource() { overrideSource = previous_; }

MainThreadFacts gatherMainThreadFacts() {
    return {displaySource().read(), CameraEnv::status()};
}

}  // namespace Diagnostics
