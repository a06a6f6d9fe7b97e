#include "app/capture/CameraGrabber.h"
#include "app/capture/CameraRetakeScheduler.h"
#include "app/foundation/NorvaSettingsFile.h"
#include "platform/core/Log.h"
#include "tests/app_camera/FakeCamera.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

using namespace cameratest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A camera picture whose modification time is `ageSeconds` in the past.
void placePhoto(double ageSeconds) {
    testsupport::writeFile(CameraEnv::file(), "jpeg");
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto whole = static_cast<time_t>(ageSeconds);
    timespec times[2] = {now, {now.tv_sec - whole, now.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, CameraEnv::file().c_str(), times, 0), 0);
}

std::vector<std::string> retakeLines(const platform::LogCapture& log) {
    std::vector<std::string> lines;
    for (const std::string& message : log.messages()) {
        if (message.rfind("camera re-take: ", 0) == 0) lines.push_back(message);
    }
    return lines;
}

struct Conditions {
    platform::Value retake = 5.0;
    std::optional<platform::Value> env = platform::Value("camera");
    std::optional<double> photoAge{};  // none: no picture
    platform::CameraAuthorization authorization = platform::CameraAuthorization::authorized;
    bool grabRunning = false;
    bool engineRunning = false;
};

// Runs the scheduler's first check with this setup; whether a picture was taken.
bool firstCheckTakes(const Conditions& setup) {
    CameraTest fixture;
    platform::Dictionary settings{{"mercuryCamRetake", setup.retake}};
    if (setup.env) settings.emplace("mercuryEnv", *setup.env);
    EXPECT_TRUE(NorvaSettingsFile::write(settings));
    if (setup.photoAge) placePhoto(*setup.photoAge);
    fixture.camera->authorization = setup.authorization;
    fixture.engine->running = setup.engineRunning;

    platform::LogCapture log;
    CameraRetakeScheduler scheduler;
    scheduler.start();
    fixture.clock.advance(CameraRetakeScheduler::kIntervalSeconds - 1);
    if (setup.grabRunning) fixture.take();
    const std::size_t sessionsBefore = fixture.camera->journal.size();
    fixture.clock.advance(0.99);
    EXPECT_EQ(fixture.camera->journal.size(), sessionsBefore);  // nothing before the first minute
    fixture.clock.advance(0.01);
    const bool took = fixture.camera->journal.size() > sessionsBefore;
    if (!took) {
        EXPECT_THAT(retakeLines(log), IsEmpty());
    }
    return took;
}

TEST(CameraRetakeScheduler, TakesOnlyWhenEveryConditionHolds) {
    struct Case {
        const char* name;
        Conditions setup;
        bool takes;
    };
    const Case cases[] = {
        {"no picture yet", {}, true},
        {"294 s old, 5 minutes", {.photoAge = 294}, false},
        {"295 s old, 5 minutes", {.photoAge = 295}, true},
        {"296 s old, 5 minutes", {.photoAge = 296}, true},
        {"integer 15, 900 s old", {.retake = 15, .photoAge = 900}, true},
        {"fraction 15.0, 894 s old", {.retake = 15.0, .photoAge = 894}, false},
        {"fraction 0.5, 26 s old", {.retake = 0.5, .photoAge = 26}, true},
        {"string \"15\"", {.retake = "15"}, false},
        {"boolean true", {.retake = true}, false},
        {"zero", {.retake = 0}, false},
        {"negative", {.retake = -5.0}, false},
        {"mercuryEnv studio", {.env = platform::Value("studio")}, false},
        {"mercuryEnv absent", {.env = std::nullopt}, false},
        {"not yet asked", {.authorization = platform::CameraAuthorization::notDetermined}, false},
        {"denied", {.authorization = platform::CameraAuthorization::denied}, false},
        {"a grab running", {.grabRunning = true}, false},
        {"engine running", {.engineRunning = true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstCheckTakes(c.setup), c.takes);
    }
}

TEST(CameraRetakeScheduler, ATakeLogsItsOutcomeAndTheTimerRepeats) {
    CameraTest fixture;
    ASSERT_TRUE(NorvaSettingsFile::write({{"mercuryCamRetake", 5.0}, {"mercuryEnv", "camera"}}));
    platform::LogCapture log;
    CameraRetakeScheduler scheduler;
    scheduler.start();

    fixture.clock.advance(CameraRetakeScheduler::kIntervalSeconds + CameraGrabber::kWarmUpSeconds + 0.1);
    fixture.camera->deliver(FakeFrame(testPicture(8, 6)));
    fixture.clock.runDue();
    EXPECT_THAT(retakeLines(log), ElementsAre("camera re-take: saved"));

    // A fresh picture: the next checks pass it over until it is old; a failing take is logged.
    fixture.camera->drain();
    fixture.clock.advance(CameraRetakeScheduler::kIntervalSeconds);
    EXPECT_EQ(retakeLines(log).size(), 1u);
    ::unlink(CameraEnv::file().c_str());
    fixture.camera->failure = platform::CameraSessionFailure::input;
    fixture.clock.advance(CameraRetakeScheduler::kIntervalSeconds);
    EXPECT_THAT(retakeLines(log), ElementsAre("camera re-take: saved", "camera re-take: Could not open the camera."));
}

}  // namespace
