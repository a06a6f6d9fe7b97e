#include "app/shell/demo/LiveDemoDriver.h"

#include "app/foundation/NorvaSettingsFile.h"
#include "app/foundation/SettingsModel.h"
#include "app/preview/LivePrefs.h"
#include "app/preview/LivePreviewView.h"
#include "app/settings/views/SettingsWindowController.h"
#include "app/shell/demo/DemoMeasures.h"
#include "app/shell/demo/DemoState.h"
#include "app/shell/demo/DemoWindows.h"
#include "platform/core/AppExit.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/Numbers.h"
#include "platform/gui/AppState.h"

#include <QApplication>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

constexpr double kSelectPause = 0.2;
constexpr double kDeactivatePause = 1.2;
constexpr double kActivatePause = 0.8;
constexpr double kDefaultWait = 1;
constexpr double kDefaultMeasureSeconds = 5;
constexpr double kGpuSampleInterval = 1;
constexpr long long kDefaultSoakCount = 50;
constexpr double kDefaultSoakInterval = 1;
constexpr double kSoakSummaryPause = 3;
constexpr double kRecorderPoll = 0.05;
const char* const kGeneralPage = "general";

bool onMainThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// The share of one core this process used since `cpu0` (its CPU seconds then) and `start`.
double cpuPercentSince(double cpu0, double start) {
    return DemoMeasures::cpuPercent(DemoMeasures::cpuSeconds() - cpu0, platform::Clock::now() - start);
}

std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

LiveDemoDriver::LiveDemoDriver(SettingsModel& model, SettingsWindowController& controller,
                               std::function<void(const std::string&)> print)
    : model_(model), controller_(controller), print_(std::move(print)) {
    setRecorderPacing(DemoRecorder::Pacing::real());
}

LiveDemoDriver::~LiveDemoDriver() = default;

void LiveDemoDriver::setRecorderPacing(DemoRecorder::Pacing pacing) {
    recorder_ = std::make_unique<DemoRecorder>(
        [this](const std::string& path) { onMain([&] { DemoWindows::shoot(path); }); },
        [this](const std::string& line) { say(line); }, std::move(pacing));
}

void LiveDemoDriver::run(const std::vector<DemoScript::Line>& lines) {
    open();
    pause(kSettleSeconds);
    play(lines);
    close();
    platform::AppExit::exit(0);
}

void LiveDemoDriver::open() {
    onMain([this] {
        std::optional<std::string> first;
        if (!model_.effects().empty()) first = model_.effects().front().id;
        controller_.show(first);
        DemoWindows::makeFloating();
    });
}

void LiveDemoDriver::close() {
    stopRecording();
    onMain([this] { restore(); });
    say("LIVE DEMO DONE");
}

void LiveDemoDriver::play(const std::vector<DemoScript::Line>& lines) {
    for (const DemoScript::Line& line : lines) playLine(line);
}

void LiveDemoDriver::playLine(const DemoScript::Line& line) {
    const std::string& command = line.command();
    const std::string& first = line.field(1);
    if (command == "select") {
        select(first);
        pause(kSelectPause);
    } else if (command == "wait") {
        pause(platform::Numbers::finiteDecimal(first).value_or(kDefaultWait));
    } else if (command == "shot") {
        onMain([&] { DemoWindows::shoot(first); });
    } else if (command == "set") {
        set(first, line.field(2));
    } else if (command == "rec") {
        record(first, line.field(2));
    } else if (command == "recstop") {
        stopRecording();
    } else if (command == "measure") {
        measure(first, line.field(2));
    } else if (command == "soak") {
        soak(first, line.field(2));
    } else if (command == "background") {
        onMain([&] { LivePrefs::setRunInBackground(first == "1"); });
    } else if (command == "deactivate") {
        onMain([] { platform::AppState::shared().deactivate(); });
        pause(kDeactivatePause);
    } else if (command == "activate") {
        onMain([] { platform::AppState::shared().activate(DemoWindows::settingsWindow()); });
        pause(kActivatePause);
    } else if (command == "state") {
        say("STATE " + first + ": " + state());
    } else {
        say(DemoScript::unknownLine(line));
    }
}

void LiveDemoDriver::select(const std::string& page) {
    onMain([&] { model_.setSelection(page); });
}

void LiveDemoDriver::set(const std::string& key, const std::string& json) {
    if (!originals_.contains(key)) {
        const platform::Dictionary now = NorvaSettingsFile::read();
        const auto found = now.find(key);
        originals_[key] = found == now.end() ? std::nullopt : std::optional<platform::Value>(found->second);
    }
    const platform::Value value = platform::Json::parseValue(json).value_or(platform::Value(json));
    onMain([&] {
        NorvaSettingsFile::set(key, value);
        model_.refreshValues();
    });
}

void LiveDemoDriver::restore() {
    if (originals_.empty()) return;
    platform::Dictionary values = NorvaSettingsFile::read();
    for (const auto& [key, original] : originals_) {
        if (original) values.insert_or_assign(key, *original);
        else values.erase(key);
    }
    NorvaSettingsFile::write(values);
}

void LiveDemoDriver::record(const std::string& folder, const std::string& rate) {
    recorder_->start(folder, platform::Numbers::finiteDecimal(rate).value_or(DemoRecorder::kDefaultRate),
                     [this] { pause(kRecorderPoll); });
}

void LiveDemoDriver::stopRecording() {
    recorder_->stop([this] { pause(kRecorderPoll); });
}

void LiveDemoDriver::measure(const std::string& secondsText, const std::string& label) {
    const double seconds = platform::Numbers::finiteDecimal(secondsText).value_or(kDefaultMeasureSeconds);
    const double cpu0 = DemoMeasures::cpuSeconds();
    const double start = platform::Clock::now();
    std::vector<int> samples;
    while (seconds > platform::Clock::now() - start) {
        pause(kGpuSampleInterval);
        samples.push_back(DemoMeasures::gpuUtil());
    }
    const double cpu = cpuPercentSince(cpu0, start);
    long long sum = 0;
    for (int sample : samples) sum += sample;
    const long long avg = samples.empty() ? -1 : sum / static_cast<long long>(samples.size());
    const int max = samples.empty() ? -1 : *std::max_element(samples.begin(), samples.end());
    say("MEASURE " + label + ": cpu " + formatted("%.1f", cpu) + "% gpu(system) avg " + std::to_string(avg) +
        "% max " + std::to_string(max) + "% " + state());
}

void LiveDemoDriver::soak(const std::string& countText, const std::string& intervalText) {
    const long long count = std::max(0LL, platform::Numbers::decimalInteger<long long>(countText).value_or(kDefaultSoakCount));
    const double interval = platform::Numbers::finiteDecimal(intervalText).value_or(kDefaultSoakInterval);
    std::vector<std::string> ids;
    onMain([&] {
        for (const EffectInfo& effect : model_.effects()) ids.push_back(effect.id);
    });
    if (ids.empty()) {
        say("SOAK skipped: no effects installed");
        return;
    }
    const double footprint0 = DemoMeasures::footprintMB();
    const double cpu0 = DemoMeasures::cpuSeconds();
    const double start = platform::Clock::now();
    for (long long j = 0; j < count; ++j) {
        const std::string& expected = ids[static_cast<std::size_t>(j) % ids.size()];
        select(expected);
        if (interval > 0) pause(interval);
        std::optional<std::string> live;
        onMain([&] {
            if (LivePreviewView* current = LivePreviewView::current()) live = current->effectID();
        });
        if (live != expected) say("SOAK " + std::to_string(j) + " " + expected + " NOT LIVE: " + state());
        if (j % 9 == 8) say("SOAK " + std::to_string(j + 1) + ": " + state());
    }
    select(kGeneralPage);
    pause(kSoakSummaryPause);
    const double cpu = cpuPercentSince(cpu0, start);
    const double elapsed = platform::Clock::now() - start;
    say("SOAK done " + std::to_string(count) + " switches in " + std::to_string(static_cast<long long>(elapsed)) +
        "s: footprint " + formatted("%.0f", footprint0) + " -> " + formatted("%.0f", DemoMeasures::footprintMB()) +
        "MB, cpu avg " + formatted("%.1f", cpu) + "%, " + state());
}

std::string LiveDemoDriver::state() {
    std::string line;
    onMain([&] { line = DemoState::line(DemoState::gather()); });
    return line;
}

void LiveDemoDriver::pause(double seconds) {
    if (seconds > 0) platform::Clock::sleep(seconds);
    // A runner on the main thread (tests) lets the work the pause stood for happen, the deletion of
    // a page that was left among it.
    if (onMainThread()) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void LiveDemoDriver::onMain(const std::function<void()>& work) {
    if (onMainThread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), work, Qt::BlockingQueuedConnection);
}

void LiveDemoDriver::say(const std::string& line) {
    std::lock_guard lock(printing_);
    print_(line);
}
