#include "platform/capture/FramePacer.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace platform {

FramePacer::FramePacer(int framesPerSecond)
    : interval_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::seconds(1)) /
                std::max(1, framesPerSecond)),
      next_(std::chrono::steady_clock::now() + interval_),
      wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

FramePacer::~FramePacer() {
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

bool FramePacer::waitForNextFrame() {
    for (;;) {
        if (stopped_.load(std::memory_order_acquire)) return false;
        const auto now = std::chrono::steady_clock::now();
        if (now >= next_) break;
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(next_ - now);
        const timespec timeout{static_cast<time_t>(left.count() / 1'000'000'000),
                               static_cast<long>(left.count() % 1'000'000'000)};
        pollfd wake{wakeFd_, POLLIN, 0};
        // Without an eventfd (no descriptors left) this is a plain sleep, and stop() is seen at
        // the next frame's moment.
        if (::ppoll(&wake, wakeFd_ >= 0 ? 1 : 0, &timeout, nullptr) < 0 && errno != EINTR) break;
    }
    next_ = std::max(next_ + interval_, std::chrono::steady_clock::now());
    return !stopped_.load(std::memory_order_acquire);
}

void FramePacer::stop() {
    stopped_.store(true, std::memory_order_release);
    if (wakeFd_ >= 0) {
        const std::uint64_t one = 1;
        (void)!::write(wakeFd_, &one, sizeof one);
    }
}

}  // namespace platform
