#include "app/shell/demo/DemoMeasures.h"

#include "platform/core/Files.h"

#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

namespace DemoMeasures {

double cpuSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    const double seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec);
    const double micros = static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    return seconds + micros / 1'000'000.0;
}

double cpuPercent(double cpuSpent, double elapsed) {
    return elapsed < kShortestCpuShareSeconds ? 0 : cpuSpent / elapsed * 100;
}

double mebibytesOf(const std::string& text, const std::string& label) {
    const std::string key = label + ":";
    std::size_t at = 0;
    while ((at = text.find(key, at)) != std::string::npos) {
        if (at == 0 || text[at - 1] == '\n') break;
        at += key.size();
    }
    if (at == std::string::npos) return -1;
    at += key.size();
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    const std::size_t end = text.find_first_not_of("0123456789", at);
    if (end == at || end == std::string::npos || text.compare(end, 3, " kB") != 0) return -1;
    return std::stod(text.substr(at, end - at)) / 1024.0;
}

double footprintMB() {
    if (auto rollup = platform::Files::readBounded("/proc/self/smaps_rollup")) {
        if (const double pss = mebibytesOf(*rollup, "Pss"); pss >= 0) return pss;
    }
    if (auto status = platform::Files::readBounded("/proc/self/status")) return mebibytesOf(*status, "VmRSS");
    return -1;
}

int gpuUtil(const std::string& drmFolder) {
    std::vector<std::string> cards;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(drmFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") && name.find('-') == std::string::npos) cards.push_back(entry.path().string());
    }
    std::sort(cards.begin(), cards.end());
    for (const std::string& card : cards) {
        auto text = platform::Files::readBounded(card + "/device/gpu_busy_percent", 64);
        if (!text) continue;
        std::size_t digits = 0;
        while (digits < text->size() && std::isdigit(static_cast<unsigned char>((*text)[digits]))) ++digits;
        if (digits == 0 || digits > 3) continue;
        return std::stoi(text->substr(0, digits));
    }
    return -1;
}

}  // namespace DemoMeasures
