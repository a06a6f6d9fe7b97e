#include "app/capture/SnapshotPictures.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "tests/support/ScratchEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QColorSpace>
#include <QtEndian>

using namespace SaverSnapshot;
using ::testing::ElementsAre;

namespace {

const QDateTime kPicturePress = QDateTime::fromSecsSinceEpoch(1714590453, Qt::UTC);
const std::string kPictureTime = kPicturePress.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")).toStdString();

platform::RawFrame solid(QColor colour, QSize size = QSize(8, 6)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return platform::RawFrame::fromOpaque(image);
}

// The chunk types of a PNG, in order, after checking the signature.
std::vector<std::string> chunkTypes(const QByteArray& png) {
    std::vector<std::string> types;
    if (!png.startsWith("\x89PNG\r\n\x1a\n")) return types;
    for (qsizetype at = 8; at + 8 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        types.emplace_back(png.constData() + at + 4, 4);
        at += 12 + length;
    }
    return types;
}

TEST(SnapshotPictures, PngIsEightBitRgbaWithTheDisplayP3Profile) {
    const QByteArray png = pngBytes(cgImage(solid(Qt::red)));
    const std::vector<std::string> types = chunkTypes(png);
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), "IHDR");
    EXPECT_EQ(png[24], 8);  // bit depth
    EXPECT_EQ(png[25], 6);  // colour type: RGBA
    EXPECT_THAT(types, ::testing::Contains("iCCP"));
    EXPECT_EQ(QImage::fromData(png).colorSpace(), QColorSpace(QColorSpace::DisplayP3));
    EXPECT_TRUE(cgImage(platform::RawFrame()).isNull());
}

class SavingPictures : public ::testing::Test {
protected:
    std::vector<std::string> names() const { return platform::Files::listFolder(folder); }
    testsupport::ScratchEnvironment scratch;
    const std::string folder = platform::Paths::join(scratch.root(), "not/yet/there");
    platform::LogCapture log;
};

TEST_F(SavingPictures, NamesComeFromTheDisplayTheOnlyNameOrTheFallback) {
    const struct {
        const char* name;
        EffectNames names;
        std::vector<std::uint32_t> displays;
        std::vector<std::string> files;
    } cases[] = {
        {"one picture of its own name", {{3, "Pottery"}}, {3}, {"Lumora Pottery " + kPictureTime + ".png"}},
        {"the only name for every picture",
         {{0, "Pulse"}},
         {1, 2},
         {"Lumora Pulse " + kPictureTime + " - Display 1.png", "Lumora Pulse " + kPictureTime + " - Display 2.png"}},
        {"two names, neither this display", {{7, "A"}, {8, "B"}}, {9}, {"Lumora Shuffle " + kPictureTime + ".png"}},
        {"a name made safe", {{4, "A/B:C"}}, {4}, {"Lumora A-B-C " + kPictureTime + ".png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Files::removeAll(folder);
        std::vector<PngJob> jobs;
        for (std::uint32_t display : c.displays) jobs.push_back({display, solid(Qt::green)});
        const std::vector<std::string> written = save(jobs, c.names, "Shuffle", kPicturePress, folder);
        EXPECT_EQ(written.size(), c.files.size());
        EXPECT_EQ(names(), c.files);
    }
}

TEST_F(SavingPictures, AFrameThatCannotBeConvertedKeepsItsNumberAndExistingFilesStay) {
    testsupport::writeFile(platform::Paths::join(folder, "Lumora X " + kPictureTime + " - Display 1.png"), "older");
    const std::vector<PngJob> jobs = {{1, solid(Qt::red)}, {2, platform::RawFrame()}, {3, solid(Qt::blue)}};
    const auto written = save(jobs, {{1, "X"}, {3, "X"}}, "Shuffle", kPicturePress, folder);
    EXPECT_THAT(names(), ElementsAre("Lumora X " + kPictureTime + " - Display 1 2.png", "Lumora X " + kPictureTime + " - Display 1.png",
                                     "Lumora X " + kPictureTime + " - Display 3.png"));
    EXPECT_EQ(written.size(), 2u);
    EXPECT_EQ(testsupport::readFile(platform::Paths::join(folder, "Lumora X " + kPictureTime + " - Display 1.png")), "older");
    EXPECT_TRUE(log.contains("snapshot: could not convert frame of display 2"));
    EXPECT_TRUE(log.contains("snapshot saved Lumora X " + kPictureTime + " - Display 1 2.png 8x6"));
}

TEST_F(SavingPictures, AFolderThatCannotBeMadeIsLoggedWithThePath) {
    const std::string blocker = platform::Paths::join(scratch.root(), "file");
    testsupport::writeFile(blocker, "x");
    EXPECT_TRUE(save({{1, solid(Qt::red)}}, {}, "Shuffle", kPicturePress, blocker).empty());
    EXPECT_TRUE(log.contains("snapshot: could not write " + blocker + "/Lumora Shuffle " + kPictureTime + ".png"));
}

}  // namespace
