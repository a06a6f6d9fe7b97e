#include "app/capture/CameraGrabber.h"
#include "app/capture/CameraMessages.h"
#include "platform/capture/JpegWriter.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "tests/app_camera/FakeCamera.h"

#include <gmock/gmock.h>


#include <sys/stat.h>
#include <unistd.h>

using namespace cameratest;
using platform::CameraAuthorization;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

std::optional<std::string> message(std::string_view text) { return std::string(text); }

class CameraGrab : public CameraTest, public ::testing::Test {
protected:
    // Takes a picture and delivers one frame just after the warm-up.
    void takeWithFrame(const QImage& picture) {
        take();
        clock.advance(CameraGrabber::kWarmUpSeconds + 0.01);
        camera->deliver(FakeFrame(picture));
        clock.runDue();
        camera->drain();
    }
};

TEST(CameraGrabCases, PermissionDecidesBeforeAnythingElse) {
    struct Case {
        CameraAuthorization authorization;
        std::optional<bool> answer;  // for a request
        std::optional<std::string> outcome;
        bool sessionMade;
    };
    const Case cases[] = {
        {CameraAuthorization::notDetermined, true, std::nullopt, true},
        {CameraAuthorization::notDetermined, false, message(CameraMessages::accessRefused), false},
        {CameraAuthorization::restricted, {}, message(CameraMessages::accessOff), false},
        {CameraAuthorization::denied, {}, message(CameraMessages::accessOff), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.authorization));
        CameraTest fixture;
        fixture.camera->authorization = c.authorization;
        fixture.take();
        if (c.answer) {
            ASSERT_EQ(fixture.camera->requests.size(), 1u);
            EXPECT_THAT(fixture.outcomes, IsEmpty());
            // The answer comes on another queue; nothing happens before the main queue runs.
            fixture.camera->requests.front()(*c.answer);
            EXPECT_THAT(fixture.camera->journal, IsEmpty());
            fixture.clock.runDue();
        }
        if (c.sessionMade) {
            fixture.clock.advance(1.3);
            fixture.camera->deliver(FakeFrame(testPicture(8, 6)));
            fixture.clock.runDue();
        }
        EXPECT_THAT(fixture.outcomes, ElementsAre(c.outcome));
        EXPECT_EQ(!fixture.camera->journal.empty(), c.sessionMade);
    }
}

TEST_F(CameraGrab, NoCameraComesBeforeAGrabInProgress) {
    take();
    take();
    EXPECT_THAT(outcomes, ElementsAre(message(CameraMessages::alreadyTaking)));

    const auto devices = std::exchange(camera->list, {});
    take();
    EXPECT_THAT(outcomes.back(), message(CameraMessages::noCamera));

    // The first grab goes on undisturbed.
    camera->list = devices;
    clock.advance(1.5);
    camera->deliver(FakeFrame(testPicture(8, 6)));
    clock.runDue();
    EXPECT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes.back(), std::nullopt);
    EXPECT_THAT(camera->journal, ElementsAre("session /dev/video0", "start"));
}

TEST_F(CameraGrab, FramesOfTheWarmUpAreDroppedAndTheNextIsWrittenOnce) {
    take();
    clock.advance(CameraGrabber::kWarmUpSeconds);
    camera->deliver(FakeFrame(testPicture(8, 6)));
    clock.runDue();
    EXPECT_FALSE(platform::Files::exists(CameraEnv::file()));
    EXPECT_THAT(outcomes, IsEmpty());

    clock.advance(0.001);
    camera->deliver(FakeFrame(QImage(), false));  // no picture in it: passed over
    EXPECT_FALSE(platform::Files::exists(CameraEnv::file()));
    camera->deliver(FakeFrame(testPicture(8, 6)));
    camera->deliver(FakeFrame(testPicture(4, 4)));  // already finished: ignored
    clock.runDue();
    camera->drain();
    clock.runDue();

    EXPECT_THAT(outcomes, ElementsAre(std::nullopt));
    EXPECT_THAT(camera->journal, ElementsAre("session /dev/video0", "start", "stop", "released"));
    EXPECT_EQ(platform::JpegWriter::decode(testsupport::readFile(CameraEnv::file())).size(), QSize(8, 6));
    EXPECT_FALSE(CameraEnv::isTaking());

    clock.advance(CameraGrabber::kTimeoutSeconds);  // the timeout finds the grab over
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(CameraGrab, TheJpegKeepsTheFramesSizeAndOrientation) {
    takeWithFrame(testPicture(120, 48));
    ASSERT_THAT(outcomes, ElementsAre(std::nullopt));

    const QImage written = platform::JpegWriter::decode(testsupport::readFile(CameraEnv::file()));
    ASSERT_EQ(written.size(), QSize(120, 48));
    auto near = [&](int x, int y, QColor wanted) {
        const QColor got = written.pixelColor(x, y);
        return std::abs(got.red() - wanted.red()) < 40 && std::abs(got.green() - wanted.green()) < 40 &&
               std::abs(got.blue() - wanted.blue()) < 40;
    };
    EXPECT_TRUE(near(10, 30, Qt::red));
    EXPECT_TRUE(near(100, 30, Qt::blue));
    EXPECT_TRUE(near(60, 0, Qt::green));
    EXPECT_TRUE(near(60, 47, Qt::blue));
    struct stat folder {};
    ASSERT_EQ(::stat(CameraEnv::dir().c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0755u);
}

TEST_F(CameraGrab, WithoutAFrameTheTimeoutEndsTheGrabAndStopsTheSessionOnce) {
    take();
    clock.advance(CameraGrabber::kTimeoutSeconds - 0.01);
    EXPECT_THAT(outcomes, IsEmpty());
    clock.advance(0.01);
    EXPECT_THAT(outcomes, ElementsAre(message(CameraMessages::noPicture)));
    EXPECT_FALSE(CameraEnv::isTaking());

    // A frame the camera still had under way is ignored: nothing written, nothing reported.
    camera->deliver(FakeFrame(testPicture(8, 6)));
    clock.runDue();
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(platform::Files::exists(CameraEnv::file()));
    EXPECT_THAT(camera->journal, ElementsAre("session /dev/video0", "start", "stop", "released"));
}

TEST_F(CameraGrab, TheGrabberLivesUntilItsQueuedStopHasRun) {
    take();
    camera->drain();
    clock.advance(CameraGrabber::kTimeoutSeconds);
    ASSERT_FALSE(CameraEnv::isTaking());
    // Only the queued stop holds the grabber now: its session is still whole.
    clock.runDue();
    EXPECT_THAT(camera->journal, ElementsAre("session /dev/video0", "start"));
    camera->drain();
    EXPECT_THAT(camera->journal, ElementsAre("session /dev/video0", "start", "stop"));
    // The stop hands the last hold to the main thread, where the session ends.
    clock.runDue();
    EXPECT_THAT(camera->journal, ElementsAre("session /dev/video0", "start", "stop", "released"));
    // Released: a late frame finds no grabber.
    camera->deliver(FakeFrame(testPicture(8, 6)));
    clock.runDue();
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(platform::Files::exists(CameraEnv::file()));
}

TEST(CameraGrabCases, FailuresOfTheSessionAndTheFrameGiveTheirSentences) {
    struct Case {
        std::optional<platform::CameraSessionFailure> failure;
        bool convertible;
        std::string_view outcome;
    };
    const Case cases[] = {
        {platform::CameraSessionFailure::input, true, CameraMessages::cannotOpen},
        {platform::CameraSessionFailure::output, true, CameraMessages::cannotRead},
        {std::nullopt, false, CameraMessages::cannotReadPicture},
    };
    for (const Case& c : cases) {
        CameraTest fixture;
        fixture.camera->failure = c.failure;
        fixture.take();
        fixture.clock.advance(1.3);
        fixture.camera->deliver(FakeFrame(c.convertible ? testPicture(8, 6) : QImage()));
        fixture.clock.runDue();
        EXPECT_THAT(fixture.outcomes, ElementsAre(message(c.outcome)));
        EXPECT_FALSE(platform::Files::exists(CameraEnv::file()));
    }
}

TEST_F(CameraGrab, APlantedLinkIsNeverWrittenThrough) {
    const std::string target = platform::Paths::join(scratch.root(), "victim");
    testsupport::writeFile(target, "precious");
    platform::Files::createFolders(CameraEnv::dir());
    ASSERT_EQ(::symlink(target.c_str(), CameraEnv::file().c_str()), 0);

    takeWithFrame(testPicture(8, 6));
    EXPECT_THAT(outcomes, ElementsAre(message(CameraMessages::cannotSave)));
    EXPECT_EQ(testsupport::readFile(target), "precious");

    // The folder itself as a link.
    ::unlink(CameraEnv::file().c_str());
    ::rmdir(CameraEnv::dir().c_str());
    const std::string elsewhere = platform::Paths::join(scratch.root(), "elsewhere");
    platform::Files::createFolders(elsewhere);
    ASSERT_EQ(::symlink(elsewhere.c_str(), CameraEnv::dir().c_str()), 0);
    takeWithFrame(testPicture(8, 6));
    EXPECT_EQ(outcomes.back(), message(CameraMessages::cannotSave));
    EXPECT_FALSE(platform::Files::exists(platform::Paths::join(elsewhere, "camera.jpg")));
}

TEST_F(CameraGrab, AnExistingPictureIsReplacedWhole) {
    testsupport::writeFile(CameraEnv::file(), "old picture");
    takeWithFrame(testPicture(16, 9));
    ASSERT_THAT(outcomes, ElementsAre(std::nullopt));
    EXPECT_EQ(platform::JpegWriter::decode(testsupport::readFile(CameraEnv::file())).size(), QSize(16, 9));
    EXPECT_THAT(platform::Files::listFolder(CameraEnv::dir()), ElementsAre("camera.jpg"));
}

}  // namespace
