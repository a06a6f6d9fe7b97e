// The settings window's show(select:) with 13 and with 50 installed effects, main-thread time, each
// against its peer in the same loop, turn by turn, read as rounds (min/median/max over the rounds):
//   - a show that builds a new page (two effect pages are shown in turn) against a bare program
//     doing what such a show cannot avoid: effect discovery, then the same widgets (kinds, counts,
//     texts, fonts, layouts, read from the page the show built) made of plain Qt widgets and shown
//     in a scroll area of the window's size, as the window holds its page (aim: 1.3x or less);
//   - showing the open window again with nothing changed against discovery alone (aim: 2x or less);
//   - the show against discovery alone, and how the cost per effect at 50 compares with 13 (1.0 is
//     linear).
// Deleting the replaced page and the events a show posts run untimed between the steps.
#include "app/foundation/EffectDiscovery.h"
#include "app/foundation/SettingsModel.h"
#include "app/settings/views/SettingsView.h"
#include "app/settings/views/SettingsWindowController.h"
#include "bench/support/BareWidgets.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/EffectBundles.h"
#include "bench/support/Rounds.h"
#include "shared/SharedFolder.h"
#include "tests/support/ScratchEnvironment.h"

#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using benchsupport::microseconds;
using benchsupport::printRounds;
using benchsupport::reportMedian;

constexpr int kRounds = 6;
constexpr int kStepsPerRound = 10;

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

// The bare program's window: a scroll area of the settings window's size whose canvas holds one
// page in a column as wide as the window's page frame.
class BareWindow {
public:
    BareWindow() {
        area_.setWidgetResizable(true);
        auto* canvas = new QWidget;
        canvas->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        column_ = new QVBoxLayout(canvas);
        column_->setContentsMargins(28, 30, 28, 24);
        canvas->setMaximumWidth(SettingsView::kMaxPageFrameWidth);
        area_.setWidget(canvas);
        area_.resize(900, 640);
        area_.show();
        QCoreApplication::processEvents();
    }
    void hold(QWidget* page) {
        column_->addWidget(page);
        page->show();
    }

private:
    QScrollArea area_;
    QVBoxLayout* column_;
};

void BM_ShowVersusDiscovery(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    testsupport::ScratchEnvironment env;
    benchsupport::makeBundles(count, true);
    platform::Files::createFolders(SharedFolder::path());
    platform::Files::writeAtomically(SharedFolder::settingsFile(), "{}");
    SettingsModel model;
    SettingsWindowController controller(model, quietServices());
    const std::string pages[] = {"com.norvaworks.savers.bench.effect1", "com.norvaworks.savers.bench.effect2"};
    BareWindow bareWindow;

    std::map<std::string, benchsupport::BareWidgets> blueprints;  // page id -> its widgets, read once
    std::vector<double> shows, reshows, discovery, bare;
    int turn = 0;
    for (auto _ : state) {
        const std::string& page = pages[turn++ % 2];
        shows.push_back(microseconds([&] { controller.show(page); }));
        state.PauseTiming();
        QCoreApplication::processEvents();  // the replaced page is deleted later, the new one drawn
        state.ResumeTiming();
        reshows.push_back(microseconds([&] { controller.show(page); }));
        state.PauseTiming();
        QCoreApplication::processEvents();
        const auto [read, first] = blueprints.try_emplace(page, *controller.view()->page());
        const benchsupport::BareWidgets& blueprint = read->second;
        state.ResumeTiming();
        discovery.push_back(microseconds([&] {
            if (installedEffectInfos().size() != static_cast<std::size_t>(count)) state.SkipWithError("missing effects");
        }));
        QWidget* built = nullptr;
        bare.push_back(microseconds([&] {
            if (installedEffectInfos().empty()) state.SkipWithError("missing effects");
            built = blueprint.build();
            bareWindow.hold(built);
        }));
        state.PauseTiming();
        QCoreApplication::processEvents();
        if (first)  // the peer must make as many widgets as the page has
            std::printf("%s: %lld widgets in the page, %lld in the bare copy\n", page.c_str(),
                        static_cast<long long>(controller.view()->page()->findChildren<QWidget*>().size()),
                        static_cast<long long>(built->findChildren<QWidget*>().size()));
        delete built;
        state.ResumeTiming();
    }
    const double showMedian = reportMedian(state, "show_us", shows);
    reportMedian(state, "reshow_us", reshows);
    reportMedian(state, "discovery_us", discovery);
    reportMedian(state, "bare_page_us", bare);
    const std::string label = std::to_string(count) + " effects: ";
    printRounds(label + "show building a page / discovery + bare page", shows, bare, kRounds);
    printRounds(label + "show again, nothing changed / discovery", reshows, discovery, kRounds);
    printRounds(label + "show building a page / discovery", shows, discovery, kRounds);
    perEffectShow[count] = showMedian / count;
    if (perEffectShow.count(13) && perEffectShow.count(50))
        std::printf("show per effect, 50 vs 13 = %.2f (1.0 is linear)\n", perEffectShow[50] / perEffectShow[13]);
    controller.close();
}
BENCHMARK(BM_ShowVersusDiscovery)->Arg(13)->Arg(50)->Iterations(kRounds * kStepsPerRound)->Unit(benchmark::kMillisecond);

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
