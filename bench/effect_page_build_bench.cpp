// Building an effect page of 20 options (four groups of five: sliders, switches, text fields and
// segmented choices) with its header, rows read from the settings model, dividers, reset row and
// footnote, against building the same kinds of widgets in the same boxes with fixed values and no
// model (no reads of values, no visibility conditions, no header model).
//
// The two are interleaved in one loop and compared by their medians; the end prints
// "ratio effect page / same widgets without the model = Xx" and the page's time.
#include "app/foundation/SettingsModel.h"
#include "app/settings/views/EffectPage.h"
#include "app/settings/views/Footnote.h"
#include "app/settings/views/OptionGroupBox.h"
#include "app/ui/IconLabel.h"
#include "app/ui/SegmentedControl.h"
#include "app/ui/Switch.h"
#include "app/ui/TenthsSlider.h"
#include "app/ui/ValuePill.h"
#include "bench/support/BenchSupport.h"
#include "platform/symbols/Symbols.h"
#include "tests/support/ScratchEnvironment.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <vector>

namespace {

using benchsupport::microseconds;
using benchsupport::printRatio;
using benchsupport::reportMedian;

EffectInfo twentyOptions() {
    EffectInfo effect;
    effect.id = "com.norvaworks.savers.effect.bench-twenty";
    effect.name = "Twenty";
    effect.icon = "fish";
    const char* groups[] = {"Motion", "Light", "Paper", "Weather"};
    for (int i = 0; i < 20; ++i) {
        Catalog::OptionMeta meta;
        meta.title = "Option " + std::to_string(i);
        meta.group = groups[i / 5];
        meta.unit = "%";
        EffectOption::Kind kind;
        switch (i % 4) {
        case 0: kind = EffectOption::Kind::slider(0, 100, 50); break;
        case 1: kind = EffectOption::Kind::toggle(); break;
        case 2: kind = EffectOption::Kind::text("Hello", 1); break;
        default: kind = EffectOption::Kind::segmented({{"a", "A"}, {"b", "B"}, {"c", "C"}}, "a"); break;
        }
        effect.options.push_back({"benchOption" + std::to_string(i), kind, meta});
    }
    return effect;
}

// The same boxes, symbols and kinds of controls, set from constants.
QWidget* plainWidgets(const EffectInfo& effect) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setSpacing(20);
    auto* header = new QWidget(page);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->addWidget(new QLabel("hero", header));
    headerRow->addWidget(new ui::IconLabel(effect.icon, QString::fromStdString(effect.name), header));
    for (const char* symbol : {"checkmark", "eye", "play.fill"})
        headerRow->addWidget(new QPushButton(platform::Symbols::icon(symbol), symbol, header));
    column->addWidget(header);
    for (const auto& [name, options] : effect.groups()) {
        auto* box = new OptionGroupBox(
            OptionGroupBox::Title{QString::fromStdString(name), Catalog::symbol(Catalog::groupIcons().at(name), "")}, page);
        for (const EffectOption& option : options) {
            if (&option != &options.front()) {
                auto* line = new QFrame(box);
                line->setFrameShape(QFrame::HLine);
                box->contentLayout()->addWidget(line);
            }
            auto* row = new QWidget(box);
            auto* controls = new QVBoxLayout(row);
            const QString title = QString::fromStdString(option.meta.title);
            if (option.kind.is<EffectOption::Kind::Toggle>()) {
                controls->addWidget(new ui::Switch(title, row));
            } else {
                controls->addWidget(new QLabel(title, row));
                if (option.kind.is<EffectOption::Kind::Slider>()) {
                    controls->addWidget(new ui::ValuePill("50%", row));
                    auto* sliderRow = new QHBoxLayout;
                    sliderRow->addWidget(new QLabel("0", row));
                    sliderRow->addWidget(new ui::TenthsSlider(row));
                    sliderRow->addWidget(new QLabel("100", row));
                    controls->addLayout(sliderRow);
                } else if (option.kind.is<EffectOption::Kind::Text>()) {
                    controls->addWidget(new QLineEdit(row));
                } else {
                    controls->addWidget(new ui::SegmentedControl({{"A", "", "a"}, {"B", "", "b"}, {"C", "", "c"}}, row));
                }
            }
            box->contentLayout()->addWidget(row);
        }
        column->addWidget(box);
    }
    column->addWidget(new QPushButton("Reset to Defaults", page));
    column->addWidget(new Footnote(page));
    return page;
}

void BM_EffectPageVersusPlainWidgets(benchmark::State& state) {
    SettingsModel model;
    const EffectInfo effect = twentyOptions();
    model.setEffects({effect});
    std::vector<double> page, plain;
    for (auto _ : state) {
        page.push_back(microseconds([&] {
            EffectPage built(model, effect, [] {}, [] {});
            built.layout()->activate();
        }));
        plain.push_back(microseconds([&] {
            std::unique_ptr<QWidget> built(plainWidgets(effect));
            built->layout()->activate();
        }));
    }
    const double pageMedian = reportMedian(state, "page_us", page);
    const double plainMedian = reportMedian(state, "plain_us", plain);
    printRatio("ratio effect page / same widgets without the model", pageMedian, plainMedian);
    std::printf("effect page of 20 options: %.0f us to build\n", pageMedian);
}
BENCHMARK(BM_EffectPageVersusPlainWidgets)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::defaultToOffscreen();
    QApplication app(argc, argv);
    testsupport::ScratchEnvironment scratch;  // settings and the wallpaper store under a scratch root
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
