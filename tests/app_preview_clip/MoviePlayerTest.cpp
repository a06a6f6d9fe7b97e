// The media module's movie player on the platform the tests run on (offscreen, and X11 where the
// media library would otherwise convert frames through a GL context): a clip's frames reach the
// frame handler as pictures that move on, and a damaged file, or one whose loading never ends (ten
// seconds of the fake clock), is one failure and no frame.
#include "app/preview/ClipPlayback.h"
#include "platform/core/Clock.h"
#include "platform/media/MediaModule.h"
#include "platform/system/UnixSocket.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kMovingBall = CLIP_FIXTURES "/moving-ball.mov";  // 12 frames in 1 s, 160x90, a ball moving
const std::string kDamaged = CLIP_FIXTURES "/damaged.mp4";         // a movie cut off before its index
// Decoding runs in real time on the player's threads; a bound for a loaded machine, not a pace.
constexpr int kPlayerTimeoutMs = 30000;
// How long a movie may take to load (MoviePlayer.h).
constexpr double kLoadingDeadline = 10;

// How many of this process's descriptors are open on `path`.
int descriptorsOpenOn(const std::string& path) {
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) return 0;
    int count = 0;
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        struct stat opened {};
        if (::stat(fd.path().c_str(), &opened) == 0 && opened.st_dev == file.st_dev && opened.st_ino == file.st_ino)
            ++count;
    }
    return count;
}

struct Heard {
    std::vector<QImage> frames;
    std::vector<std::string> failures;

    // Frames that differ from the one before them.
    int changes() const {
        int count = 0;
        for (std::size_t i = 1; i < frames.size(); ++i) count += frames[i] != frames[i - 1] ? 1 : 0;
        return count;
    }
};

class MoviePlayerTest : public ::testing::Test {
protected:
    // Makes a player of `path` that records what it hears, and plays it.
    void play(const std::string& path) {
        ASSERT_TRUE(ClipPlayback::available());
        platform::MediaServices* media = platform::MediaModule::services();
        ASSERT_NE(media, nullptr);
        player_ = media->makeMoviePlayer(
            path, [this](const QImage& frame) { heard_.frames.push_back(frame); },
            [this](const std::string& reason) { heard_.failures.push_back(reason); });
        player_->play();
    }

    // Waits for the player's failure, then checks that it stays the only one, even when asked to
    // play again, and that no frame came.
    void expectOneFailureAndNoFrame() {
        ASSERT_TRUE(testsupport::waitUntil([&] { return !heard_.failures.empty(); }, kPlayerTimeoutMs));
        EXPECT_FALSE(heard_.failures.front().empty());
        player_->play();  // not retried
        testsupport::waitUntil([] { return false; }, 200);
        EXPECT_EQ(heard_.failures.size(), 1u);
        EXPECT_TRUE(heard_.frames.empty());
    }

    Heard heard_;
    std::unique_ptr<platform::MoviePlayer> player_;
};

TEST_F(MoviePlayerTest, PlaysAClipFrameAfterFrame) {
    ASSERT_NO_FATAL_FAILURE(play(kMovingBall));
    ASSERT_TRUE(testsupport::waitUntil([&] { return heard_.changes() >= 6; }, kPlayerTimeoutMs))
        << heard_.frames.size() << " frames, " << heard_.changes() << " changes";
    EXPECT_TRUE(heard_.failures.empty()) << heard_.failures.front();
    EXPECT_EQ(heard_.frames.back().size(), QSize(160, 90));
    EXPECT_EQ(heard_.frames.back().format(), QImage::Format_RGB32);

    const QString pictures = QString::fromStdString(testsupport::buildDir() + "/test-pictures");
    QDir().mkpath(pictures);
    heard_.frames.back().save(pictures + "/movie-frame-" + QGuiApplication::platformName() + ".png");
}

TEST_F(MoviePlayerTest, ADamagedClipFailsOnceAndShowsNoFrame) {
    ASSERT_NO_FATAL_FAILURE(play(kDamaged));
    expectOneFailureAndNoFrame();
}

// The media library can lose a damaged file's error while it sets up the file's demuxer, and then
// stays loading without a word. A pipe that nobody writes to (a file on a share that stopped
// answering) stays loading the same way, every time.
TEST_F(MoviePlayerTest, AMovieThatNeverFinishesLoadingFailsOnceAndShowsNoFrame) {
    platform::FakeClock clock;
    testsupport::ScratchEnvironment scratch;
    const std::string silentPipe = scratch.root() + "/silent.mp4";
    ASSERT_EQ(::mkfifo(silentPipe.c_str(), 0600), 0);
    // Held open so that the player's open does not wait and its reads do; closed as the test ends,
    // before the fixture drops the player, which ends those reads.
    const platform::UniqueFd writer(::open(silentPipe.c_str(), O_RDWR | O_CLOEXEC));
    ASSERT_TRUE(writer.valid());

    ASSERT_NO_FATAL_FAILURE(play(silentPipe));
    ASSERT_TRUE(testsupport::waitUntil([&] { return descriptorsOpenOn(silentPipe) > 1; }, kPlayerTimeoutMs))
        << "the player never opened the pipe";
    // Loading now, and it stays so however long it waits: the deadline ends it, not before its time.
    clock.advance(kLoadingDeadline - 0.1);
    EXPECT_TRUE(heard_.failures.empty()) << heard_.failures.front();
    clock.advance(0.2);
    EXPECT_EQ(heard_.failures.size(), 1u);
    expectOneFailureAndNoFrame();
}

}  // namespace
