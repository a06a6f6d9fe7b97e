#include "app/shell/demo/DemoRecorder.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

DemoRecorder::Pacing DemoRecorder::Pacing::real() {
    return {[] {
                return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
            },
            [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }};
}

DemoRecorder::DemoRecorder(TakeFrame takeFrame, Print print, Pacing pacing)
    : takeFrame_(std::move(takeFrame)), print_(std::move(print)), pacing_(std::move(pacing)) {}

DemoRecorder::~DemoRecorder() {
    stop([] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
}

double DemoRecorder::usableRate(double framesPerSecond) {
    return std::isfinite(framesPerSecond) && framesPerSecond > 0 ? framesPerSecond : kDefaultRate;
}

void DemoRecorder::start(const std::string& folder, double framesPerSecond, const std::function<void()>& waitStep) {
    stop(waitStep);
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    recording_ = true;
    finished_ = false;
    thread_ = std::thread(&DemoRecorder::record, this, folder, usableRate(framesPerSecond));
}

void DemoRecorder::stop(const std::function<void()>& waitStep) {
    if (!thread_.joinable()) return;
    recording_ = false;
    while (!finished_) waitStep();
    thread_.join();
    finished_ = false;
}

void DemoRecorder::record(std::string folder, double rate) {
    const double start = pacing_.now();
    long frame = 0;
    while (recording_) {
        char name[32];
        std::snprintf(name, sizeof name, "/f%05ld.png", frame);
        takeFrame_(folder + name);
        const double next = start + static_cast<double>(frame + 1) / rate;
        if (const double now = pacing_.now(); next > now) pacing_.sleep(next - now);
        ++frame;
    }
    char line[96];
    std::snprintf(line, sizeof line, "rec: %ld frames in %.1fs", frame, pacing_.now() - start);
    print_(line);
    finished_ = true;
}
