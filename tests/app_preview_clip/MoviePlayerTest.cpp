// The media module's movie player on the platform the tests run on (offscreen, and X11 where the
// media library would otherwise convert frames through a GL context): a clip's frames reach the
// frame handler as pictures that move on, and a damaged file is one failure and no frame.
#include "app/preview/ClipPlayback.h"
#include "platform/media/MediaModule.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kMovingBall = CLIP_FIXTURES "/moving-ball.mov";  // 12 frames in 1 s, 160x90, a ball moving
const std::string kDamaged = CLIP_FIXTURES "/damaged.mp4";         // a movie cut off before its index
// Decoding runs in real time on the player's threads; a bound for a loaded machine, not a pace.
constexpr int kMediaTimeoutMs = 30000;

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

std::unique_ptr<platform::MoviePlayer> playerOf(const std::string& path, Heard& heard) {
    platform::MediaServices* media = platform::MediaModule::services();
    if (!media) return nullptr;
    return media->makeMoviePlayer(
        path, [&heard](const QImage& frame) { heard.frames.push_back(frame); },
        [&heard](const std::string& reason) { heard.failures.push_back(reason); });
}

TEST(MoviePlayer, PlaysAClipFrameAfterFrame) {
    ASSERT_TRUE(ClipPlayback::available());
    Heard heard;
    const auto player = playerOf(kMovingBall, heard);
    ASSERT_NE(player, nullptr);
    player->play();
    ASSERT_TRUE(testsupport::waitUntil([&] { return heard.changes() >= 6; }, kMediaTimeoutMs))
        << heard.frames.size() << " frames, " << heard.changes() << " changes";
    EXPECT_TRUE(heard.failures.empty()) << heard.failures.front();
    EXPECT_EQ(heard.frames.back().size(), QSize(160, 90));
    EXPECT_EQ(heard.frames.back().format(), QImage::Format_RGB32);

    const QString pictures = QString::fromStdString(testsupport::buildDir() + "/test-pictures");
    QDir().mkpath(pictures);
    heard.frames.back().save(pictures + "/movie-frame-" + QGuiApplication::platformName() + ".png");
}

TEST(MoviePlayer, ADamagedClipFailsOnceAndShowsNoFrame) {
    ASSERT_TRUE(ClipPlayback::available());
    Heard heard;
    const auto player = playerOf(kDamaged, heard);
    ASSERT_NE(player, nullptr);
    player->play();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !heard.failures.empty(); }, kMediaTimeoutMs));
    EXPECT_FALSE(heard.failures.front().empty());
    player->play();  // not retried
    testsupport::waitUntil([] { return false; }, 200);
    EXPECT_EQ(heard.failures.size(), 1u);
    EXPECT_TRUE(heard.frames.empty());
}

}  // namespace
