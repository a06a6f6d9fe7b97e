#include "engine/InputWatch.h"

namespace engine {

InputWatch::InputWatch(platform::EventLoop& loop, Reports reports) : loop_(loop), reports_(std::move(reports)) {
    if (reader_.isWatching()) watch_ = loop_.watchReadable(reader_.descriptor(), [this] { read(); });
}

std::optional<PointerState> InputWatch::pointer() {
    const auto pointer = reader_.pointer();
    readQueuedSoon();
    if (!pointer) return std::nullopt;
    return PointerState{{pointer->x, pointer->y}, pointer->modifiers};
}

void InputWatch::readQueuedSoon() {
    if (reader_.hasQueuedEvents() && !queuedRead_.isPending()) queuedRead_ = loop_.after(0, [this] { read(); });
}

void InputWatch::read() {
    const platform::RawInputReader::Batch batch = reader_.read();
    // Reports go out after reading, one per batch, each from a copy: a receiver may destroy this watch.
    if (batch.key) {
        if (const auto report = reports_.keyPressed) report();
    } else if (batch.button) {
        if (const auto report = reports_.buttonPressed) report();
    } else if (batch.motion) {
        const auto moved = pointer();
        if (const auto report = reports_.pointerMoved; moved && report) report(*moved);
    }
}

}  // namespace engine
