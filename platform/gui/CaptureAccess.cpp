#include "platform/gui/CaptureAccess.h"

#include "platform/capture/x11/RootGrabProbe.h"

#include <mutex>
#include <utility>

namespace platform::CaptureAccess {

namespace {

std::mutex& answerMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<bool>& fixedAnswer() {
    static std::optional<bool> answer;
    return answer;
}

}  // namespace

bool preflight() {
    {
        std::lock_guard lock(answerMutex());
        if (fixedAnswer()) return *fixedAnswer();
    }
    return x11::canGrabRootPixel();
}

bool request() { return preflight(); }

ScopedAnswer::ScopedAnswer(bool granted) {
    std::lock_guard lock(answerMutex());
    previous_ = std::exchange(fixedAnswer(), granted);
}

ScopedAnswer::~ScopedAnswer() {
    std::lock_guard lock(answerMutex());
    fixedAnswer() = previous_;
}

}  // namespace platform::CaptureAccess
