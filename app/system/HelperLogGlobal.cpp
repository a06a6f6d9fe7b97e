#include "app/system/HelperLogGlobal.h"

#include <mutex>

namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

HelperLogSink& sinkStorage() {
    static HelperLogSink sink;
    return sink;
}

}  // namespace

void installHelperLogGlobal(HelperLogSink sink) {
    std::lock_guard lock(sinkMutex());
    sinkStorage() = std::move(sink);
}

void helperLogGlobal(const std::string& line) {
    HelperLogSink sink;
    {
        std::lock_guard lock(sinkMutex());
        sink = sinkStorage();
    }
    if (sink) sink(line);
}
