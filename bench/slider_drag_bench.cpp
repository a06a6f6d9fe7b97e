// A slider drag on an effect page of 20 option rows: 60 user value changes in a row, each a settings
// write through the model and the page's update, against NorvaSettingsFile::set of the same values
// alone. Both are interleaved in one loop on the same disk; each drag of 60 changes is a round, and
// the end prints the medians per change and their ratio, min/median/max over the rounds (aim: 1.5
// or less). The same for the General page's Dim slider, with every other page observer connected as
// in the window (aim: 1.3 or less).
#include "app/foundation/NorvaSettingsFile.h"
#include "app/foundation/SettingsModel.h"
#include "app/settings/views/GeneralPage.h"
#include "app/settings/views/OptionRow.h"
#include "app/settings/views/ScreenLookBox.h"
#include "app/ui/TenthsSlider.h"

#include "bench/support/BenchSupport.h"
#include "bench/support/Rounds.h"
#include "tests/support/ScratchEnvironment.h"

#include <QApplication>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using benchsupport::microseconds;
using benchsupport::printRounds;
using benchsupport::reportMedian;

constexpr int kChanges = 60;
constexpr int kRounds = 10;

std::vector<EffectOption> pageOptions() {
    using Kind = EffectOption::Kind;
    std::vector<EffectOption> options;
    for (int i = 0; options.size() < 20; ++i) {
        const std::string key = "benchOption" + std::to_string(i);
        const Catalog::OptionMeta meta{.title = "Option " + std::to_string(i), .icon = "sparkles", .unit = "%"};
        switch (i % 5) {
        case 0: options.push_back({key, Kind::slider(0, 100, 50), meta}); break;
        case 1: options.push_back({key, Kind::toggle(), meta}); break;
        case 2: options.push_back({key, Kind::text("Hello", 1), meta}); break;
        case 3: options.push_back({key, Kind::segmented({{"a", "A"}, {"b", "B"}, {"c", "C"}}, "a"), meta}); break;
        default: options.push_back({key, Kind::font("", "benchOption2"), meta}); break;
        }
    }
    return options;
}

// kChanges single steps of the slider, each with the events it causes, interleaved with a bare
// write of the same values under `key`; prints both medians and their ratio, `label` first.
void dragAgainstSet(benchmark::State& state, ui::TenthsSlider& slider, const std::string& key, const std::string& label) {
    std::vector<double> drag, set;
    for (auto _ : state) {
        slider.setValue(20);
        for (int change = 0; change < kChanges; ++change) {
            drag.push_back(microseconds([&] {
                slider.triggerAction(QAbstractSlider::SliderSingleStepAdd);
                QApplication::processEvents();
            }));
            const double value = 20 + 0.1 * (change + 1);
            set.push_back(microseconds([&] { NorvaSettingsFile::set(key, value); }));
        }
    }
    const double dragMedian = reportMedian(state, "drag_us_per_change", drag);
    const double setMedian = reportMedian(state, "set_us_per_change", set);
    std::printf("%sdrag: %.1f us per change; set alone: %.1f us\n", label.c_str(), dragMedian, setMedian);
    printRounds(label + "drag / set, per change", drag, set, kRounds);
}

void BM_SliderDragAgainstSet(benchmark::State& state) {
    testsupport::ScratchEnvironment env;
    SettingsModel model;
    QWidget page;
    auto* stack = new QVBoxLayout(&page);
    std::vector<OptionRow*> rows;
    for (auto& option : pageOptions()) rows.push_back(new OptionRow(model, std::move(option)));
    for (OptionRow* row : rows) stack->addWidget(row);
    page.resize(600, 1600);
    page.show();
    QApplication::processEvents();
    dragAgainstSet(state, *rows.front()->slider(), "benchOption0", "");
}
BENCHMARK(BM_SliderDragAgainstSet)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

void BM_GeneralSliderDragAgainstSet(benchmark::State& state) {
    testsupport::ScratchEnvironment env;
    SettingsModel model;
    GeneralPage page(model, [] {}, [] {});
    page.resize(680, 1800);
    page.show();
    QApplication::processEvents();
    dragAgainstSet(state, *page.screenLook()->dimSlider(), "dim", "General ");
}
BENCHMARK(BM_GeneralSliderDragAgainstSet)->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::defaultToOffscreen();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
