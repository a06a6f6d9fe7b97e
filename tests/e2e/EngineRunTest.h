#pragma once
// A private session (its own Xvfb and bus, see PrivateSessionTest) set up to watch the engine's
// runs: an X connection of the test's own for input and window checks, the pointer resting in the
// middle of the screen, and "didstart"/"didstop" recorded.
#include "tests/e2e/EngineProcess.h"
#include "tests/e2e/PrivateSessionTest.h"
#include "tests/e2e/XDisplayTools.h"

#include "platform/capture/ScreenSaverEngineStatus.h"

#include <memory>

namespace e2e {

inline const QString kDidStart = QStringLiteral("com.apple.screensaver.didstart");
inline const QString kDidStop = QStringLiteral("com.apple.screensaver.didstop");
inline const QString kEngineBusName = QString::fromLatin1(platform::ScreenSaverEngineStatus::kBusName);
constexpr unsigned kKeycodeA = 38;

// Lets the time pass with the event loop running.
inline void pause(int milliseconds) {
    waitUntil([] { return false; }, milliseconds);
}

class EngineRunTest : public PrivateSessionTest {
protected:
    void SetUp() override {
        PrivateSessionTest::SetUp();
        if (IsSkipped()) return;
        x_ = std::make_unique<XDisplayTools>(display_->name());
        ASSERT_TRUE(x_->isOpen());
        observe(kDidStart);
        observe(kDidStop);
        x_->movePointer(kScreenWidth / 2, kScreenHeight / 2);
    }

    std::unique_ptr<XDisplayTools> x_;
};

}  // namespace e2e
