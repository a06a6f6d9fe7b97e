// The settings window's show(select:) with 13 and with 50 installed effects — the model's reload
// (effect discovery anew) and the build of the selected effect's page — against
// installedEffectInfos() alone, interleaved in the same run, main-thread time. Two effect pages are
// shown in turn so that each show builds a page. Prints the ratio for each count and how the cost
// per effect at 50 compares with 13 (1.0 is linear).
//
// In the same run: showing the open window again with nothing changed against discovery alone
// (aim: 2x or less), and a show that builds a new page against a bare program doing what such a
// show cannot avoid — discovery plus building the same effect page on its own (aim: 1.3x or less).
#include "app/foundation/EffectDiscovery.h"
#include "app/foundation/SettingsModel.h"
#include "app/settings/views/EffectPage.h"
#include "app/settings/views/SettingsWindowController.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/EffectBundles.h"
#include "shared/SharedFolder.h"
#include "tests/support/ScratchEnvironment.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using benchsupport::microseconds;
using benchsupport::printRatio;
using benchsupport::reportMedian;

std::map<int, double> perEffectShow;  // effect count -> microseconds per effect

// Nothing outside the window: no preview, no snapshot, no engine.
SettingsWindowController::Services quietServices() {
    SettingsWindowController::Services services;
    services.previewRunning = [] { return false; };
    services.startPreview = [](const EffectInfo&, std::function<void()>) { return false; };
    services.stopLivePreview = [](const std::string&) {};
    services.startSaver = [] {};
    services.showSetup = [] {};
    return services;
}

void BM_ShowVersusDiscovery(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    testsupport::ScratchEnvironment env;
    benchsupport::makeBundles(count, false);
    platform::Files::createFolders(SharedFolder::path());
    platform::Files::writeAtomically(SharedFolder::settingsFile(), "{}");
    SettingsModel model;
    SettingsWindowController controller(model, quietServices());
    const std::string pages[] = {"com.norvaworks.savers.bench.effect1", "com.norvaworks.savers.bench.effect2"};

    std::vector<double> shows, reshows, discovery, bare;
    int turn = 0;
    QWidget holder;  // the bare program's page sits in a plain widget
    for (auto _ : state) {
        const std::string& page = pages[turn++ % 2];
        shows.push_back(microseconds([&] { controller.show(page); }));
        reshows.push_back(microseconds([&] { controller.show(page); }));
        state.PauseTiming();
        QCoreApplication::processEvents();  // the replaced page is deleted later, untimed
        const EffectInfo effect = *std::find_if(model.effects().begin(), model.effects().end(),
                                                [&](const EffectInfo& info) { return info.id == page; });
        state.ResumeTiming();
        discovery.push_back(microseconds([&] {
            if (installedEffectInfos().size() != static_cast<std::size_t>(count)) state.SkipWithError("missing effects");
        }));
        EffectPage* built = nullptr;
        bare.push_back(microseconds([&] {
            if (installedEffectInfos().empty()) state.SkipWithError("missing effects");
            built = new EffectPage(model, effect, [] {}, [] {}, &holder);
        }));
        state.PauseTiming();
        delete built;
        state.ResumeTiming();
    }
    const double showMedian = reportMedian(state, "show_us", shows);
    const double reshowMedian = reportMedian(state, "reshow_us", reshows);
    const double discoveryMedian = reportMedian(state, "discovery_us", discovery);
    const double bareMedian = reportMedian(state, "bare_page_us", bare);
    std::printf("%d effects: show(select:) %.0f us, installedEffectInfos() %.0f us, ratio %.2fx\n", count, showMedian,
                discoveryMedian, discoveryMedian > 0 ? showMedian / discoveryMedian : 0.0);
    printRatio(std::to_string(count) + " effects: show again, nothing changed / discovery", reshowMedian,
               discoveryMedian);
    printRatio(std::to_string(count) + " effects: show building a page / discovery + bare page", showMedian,
               bareMedian);
    perEffectShow[count] = showMedian / count;
    if (perEffectShow.count(13) && perEffectShow.count(50))
        std::printf("show per effect, 50 vs 13 = %.2f (1.0 is linear)\n", perEffectShow[50] / perEffectShow[13]);
    controller.close();
}
BENCHMARK(BM_ShowVersusDiscovery)->Arg(13)->Arg(50)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::defaultToOffscreen();
    QApplication application(argc, argv);
    SettingsWindowController::prepareApplication(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
