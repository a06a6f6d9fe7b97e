#include "shared/NorvaBackdrop.h"

#include "shared/SharedFolder.h"
#include "tests/support/ChildTest.h"
#include "tests/support/ScratchEnvironment.h"

#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/gui/Layer.h"
#include "platform/gui/LayerHost.h"
#include "platform/gui/Workspace.h"
#include "platform/saver/GenericDesktop.h"
#include "platform/saver/View.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>

using platform::Env::ScopedOverride;

namespace {

QImage solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void save(const QImage& image, const std::string& path, const char* format = "JPG") {
    platform::Files::createFolders(platform::Paths::parent(path));
    ASSERT_TRUE(image.save(QString::fromStdString(path), format, 95)) << path;
}

// Sets the file's modification date `secondsAgo` before now (negative: in the future).
void age(const std::string& path, long secondsAgo) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    timespec times[2] = {now, now};
    times[1].tv_sec -= secondsAgo;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

std::optional<std::string> sourceOf(const std::optional<NorvaBackdrop::Picture>& picture) {
    if (!picture) return std::nullopt;
    return picture->source;
}

class NorvaBackdropTest : public ::testing::Test {
protected:
    void SetUp() override {
        save(solid({40, 30}, Qt::darkGreen), generic);
        NorvaBackdrop::setGenericPictureFallback(generic);
    }
    void TearDown() override { NorvaBackdrop::setGenericPictureFallback(""); }

    QScreen* screen() const { return QGuiApplication::primaryScreen(); }  // display id 1 offscreen
    std::string snapshot() const { return platform::Paths::join(SharedFolder::snapshots(), "1.jpg"); }

    void writeSnapshot(QColor colour = Qt::blue, long secondsAgo = 10, QSize size = {64, 36}) {
        save(solid(size, colour), snapshot());
        age(snapshot(), secondsAgo);
    }
    void setWallpaper(const std::string& path) {
        ASSERT_TRUE(platform::Workspace::setDesktopImageURL(screen(), QUrl::fromLocalFile(QString::fromStdString(path))));
    }
    void writeWallpaper(QColor colour = Qt::yellow) {
        save(solid({50, 50}, colour), wallpaper);
        setWallpaper(wallpaper);
    }
    void writeSettings(const std::string& json) { testsupport::writeFile(SharedFolder::settingsFile(), json); }

    testsupport::ScratchEnvironment scratch;
    ScopedOverride noTestDir{"NORVA_TEST_DESKTOP_DIR", std::nullopt};
    std::string generic = scratch.root() + "/generic.jpg";
    std::string wallpaper = scratch.root() + "/wallpaper.jpg";
};

}  // namespace

TEST(NorvaBackdropBlank, OnlyPicturesDarkerThanSevenAreBlank) {
    struct Case {
        const char* label;
        QImage image;
        bool blank;
    };
    QImage transparent(100, 60, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    const Case cases[] = {
        {"black", solid({1920, 1080}, Qt::black), true},
        {"transparent", transparent, true},
        {"six everywhere", solid({300, 200}, QColor(6, 6, 6)), true},
        {"red seven", solid({300, 200}, QColor(7, 0, 0)), false},
        {"blue seven", solid({10, 10}, QColor(0, 0, 7)), false},
        {"grey", solid({48, 30}, QColor(128, 128, 128)), false},
    };
    for (const Case& c : cases) EXPECT_EQ(NorvaBackdrop::isBlank(c.image), c.blank) << c.label;
}

TEST_F(NorvaBackdropTest, SnapshotIsUsedWhileFreshAndUsableElseTheWallpaper) {
    writeWallpaper();
    struct Case {
        const char* label;
        QColor colour;
        long secondsAgo;
        bool preview;
        const char* source;
    };
    const Case cases[] = {
        {"3599 s old", Qt::blue, 3599, false, "snapshot"},
        {"3601 s old", Qt::blue, 3601, false, "wallpaper"},
        {"dated in the future", Qt::blue, -600, false, "snapshot"},
        {"in the preview", Qt::blue, 10, true, "wallpaper"},
        {"all black", Qt::black, 10, false, "wallpaper"},
        {"brightest value 7", QColor(7, 7, 7), 10, false, "snapshot"},
    };
    for (const Case& c : cases) {
        writeSnapshot(c.colour, c.secondsAgo);
        EXPECT_EQ(sourceOf(NorvaBackdrop::picture(screen(), c.preview)), c.source) << c.label;
        EXPECT_TRUE(platform::Files::exists(snapshot())) << c.label;  // never deleted
    }
}

TEST_F(NorvaBackdropTest, MaxAgeIsTheCallersLimit) {
    writeWallpaper();
    writeSnapshot(Qt::blue, 100);
    EXPECT_EQ(sourceOf(NorvaBackdrop::picture(screen(), false, 120)), "snapshot");
    EXPECT_EQ(sourceOf(NorvaBackdrop::picture(screen(), false, 60)), "wallpaper");
}

TEST_F(NorvaBackdropTest, SnapshotsThatAreNotPlainPicturesAreSkippedWithoutHanging) {
    writeWallpaper();
    struct Case {
        const char* label;
        std::function<void(const std::string&)> plant;
    };
    const Case cases[] = {
        {"not a picture", [](const std::string& path) { testsupport::writeFile(path, "garbage"); }},
        {"too many pixels", [](const std::string& path) { save(solid({16400, 2}, Qt::white), path, "PNG"); }},
        {"a folder", [](const std::string& path) { platform::Files::createFolders(path); }},
        {"a fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        platform::Files::removeAll(snapshot());
        platform::Files::createFolders(SharedFolder::snapshots());
        c.plant(snapshot());
        EXPECT_EQ(sourceOf(NorvaBackdrop::picture(screen(), false)), "wallpaper") << c.label;
    }
}

TEST_F(NorvaBackdropTest, GenericPictureWhenAskedForWinsOverASnapshot) {
    writeSnapshot();
    struct Case {
        const char* label;
        const char* settings;
        bool processAsks;
        const char* source;
    };
    const Case cases[] = {
        {"setting true", R"({"genericDesktop": true})", false, "generic"},
        {"setting as text", R"({"genericDesktop": "true"})", false, "snapshot"},
        {"the process asks", "{}", true, "generic"},
        {"neither", "{}", false, "snapshot"},
    };
    for (const Case& c : cases) {
        writeSettings(c.settings);
        platform::GenericDesktop::setAskedFor(c.processAsks);
        EXPECT_EQ(sourceOf(NorvaBackdrop::picture(screen(), false)), c.source) << c.label;
    }
    platform::GenericDesktop::setAskedFor(false);
}

// NORVA_GENERIC_DESKTOP is read as the process starts: each value in a process of its own.
TEST(NorvaBackdropLaunch, OnlyTheVariableSetToOneAtLaunchShowsTheGenericPicture) {
    const std::pair<const char*, const char*> cases[] = {{"1", "generic"}, {"true", "snapshot"}, {"yes", "snapshot"}};
    for (const auto& [variable, source] : cases) {
        QString output;
        EXPECT_TRUE(testsupport::runTestInChild("NorvaBackdropTest.DISABLED_ShowsTheSourceOverASnapshot",
                                                testsupport::environmentWith("NORVA_GENERIC_DESKTOP", variable),
                                                &output))
            << output.toStdString();
        EXPECT_TRUE(output.contains(QString("source=") + source)) << variable << ": " << output.toStdString();
    }
}

TEST_F(NorvaBackdropTest, DISABLED_ShowsTheSourceOverASnapshot) {
    writeSnapshot();
    std::printf("source=%s\n", sourceOf(NorvaBackdrop::picture(screen(), false)).value_or("none").c_str());
}

TEST_F(NorvaBackdropTest, GenericPictureThatCannotLoadFallsThroughToTheOtherSources) {
    writeSnapshot();
    writeSettings(R"({"genericDesktop": true})");
    NorvaBackdrop::setGenericPictureFallback(scratch.root() + "/missing.jpg");
    EXPECT_EQ(sourceOf(NorvaBackdrop::picture(screen(), false)), "snapshot");
}

TEST_F(NorvaBackdropTest, WithoutAScreenOnlyTheGenericPictureShows) {
    writeSnapshot();
    writeWallpaper();
    EXPECT_EQ(sourceOf(NorvaBackdrop::picture(nullptr, false)), "generic fallback");
    writeSettings(R"({"genericDesktop": true})");
    EXPECT_EQ(sourceOf(NorvaBackdrop::picture(nullptr, false)), "generic");
}

TEST_F(NorvaBackdropTest, MissingOrBlankWallpaperFallsBackToTheGenericPicture) {
    setWallpaper(scratch.root() + "/gone.jpg");
    EXPECT_EQ(sourceOf(NorvaBackdrop::picture(screen(), true)), "generic fallback");
    writeWallpaper(Qt::black);
    EXPECT_EQ(sourceOf(NorvaBackdrop::picture(screen(), true)), "generic fallback");
    NorvaBackdrop::setGenericPictureFallback("");
    EXPECT_EQ(NorvaBackdrop::picture(screen(), true), std::nullopt);
    EXPECT_EQ(NorvaBackdrop::view(screen(), QRectF(0, 0, 10, 10), true), nullptr);
}

TEST_F(NorvaBackdropTest, TestCardComesFirstWhenTheFolderIsSet) {
    writeSnapshot();
    const std::string cards = scratch.root() + "/cards";
    save(solid({20, 20}, Qt::magenta), cards + "/1.jpg");
    ScopedOverride folder("NORVA_TEST_DESKTOP_DIR", cards);
    EXPECT_EQ(sourceOf(NorvaBackdrop::picture(screen(), true)), "test card");
    EXPECT_EQ(sourceOf(NorvaBackdrop::picture(nullptr, false)), "generic fallback");
    platform::Files::removeAll(cards + "/1.jpg");
    EXPECT_EQ(sourceOf(NorvaBackdrop::picture(screen(), false)), "snapshot");
}

TEST_F(NorvaBackdropTest, TheSuppliedGenericDesktopPictureDecodes) {
    NorvaBackdrop::setGenericPictureFallback(testsupport::sourceDir() + "/resources/generic-desktop.jpg");
    const QImage picture = NorvaBackdrop::genericPicture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_FALSE(NorvaBackdrop::isBlank(picture));
}

TEST_F(NorvaBackdropTest, ViewCoversItsFrameWithThePictureAndLogsItsSource) {
    // Left half red, right half blue: filling a 200 x 100 view cuts top and bottom, keeps the halves.
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QPainter(&picture).fillRect(50, 0, 50, 100, Qt::blue);
    save(picture, snapshot(), "PNG");
    age(snapshot(), 5);

    platform::LogCapture log;
    std::unique_ptr<platform::View> view = NorvaBackdrop::view(screen(), QRectF(0, 0, 200, 100), false);
    ASSERT_TRUE(view);
    EXPECT_TRUE(log.contains("backdrop: snapshot 100x100"));
    EXPECT_EQ(view->frame(), QRectF(0, 0, 200, 100));
    EXPECT_EQ(view->autoresizingMask(), unsigned(platform::ViewWidthSizable | platform::ViewHeightSizable));
    const platform::Layer* layer = platform::LayerHost::layerOf(view.get());
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->contentsGravity(), platform::ContentsGravity::ResizeAspectFill);
    EXPECT_TRUE(layer->masksToBounds());
    EXPECT_EQ(layer->backgroundColor(), QColor(Qt::black));

    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(image.pixelColor(10, 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(190, 97), QColor(Qt::blue));

    platform::View host(QRectF(0, 0, 200, 100));
    auto* below = new platform::View(QRectF(0, 0, 200, 100));
    host.addSubview(below);
    host.addSubview(view.release());
    EXPECT_EQ(host.childAt(100, 50), below);  // clicks pass through
}

TEST_F(NorvaBackdropTest, LogLineGivesThePixelSize) {
    writeSnapshot(Qt::blue, 10, QSize(5120, 2880));
    platform::LogCapture log;
    ASSERT_TRUE(NorvaBackdrop::view(screen(), QRectF(0, 0, 100, 100), false));
    EXPECT_TRUE(log.contains("backdrop: snapshot 5120x2880"));
}

TEST_F(NorvaBackdropTest, APictureIsDecodedJustLargeEnoughToCoverTheScreen) {
    const QSize screenPixels = (QSizeF(screen()->geometry().size()) * screen()->devicePixelRatio()).toSize();
    struct Case {
        const char* label;
        QSize picture;
        QSize decoded;
    };
    const Case cases[] = {
        // Wider than the screen: the height decides, the sides are cut when shown.
        {"larger", screenPixels * 4 + QSize(screenPixels.width() * 2, 0),
         QSize(screenPixels.width() * 6 / 4, screenPixels.height())},
        {"smaller", screenPixels / 2, screenPixels / 2},
    };
    for (const Case& c : cases) {
        writeSnapshot(Qt::blue, 10, c.picture);
        const auto found = NorvaBackdrop::picture(screen(), false);
        ASSERT_TRUE(found) << c.label;
        EXPECT_EQ(found->image.size(), c.decoded) << c.label;
        EXPECT_EQ(found->pixelSize, c.picture) << c.label;
    }
}

// A superview that records the area it was asked to paint.
class PaintRecorder : public platform::View {
public:
    using View::View;
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override { painted += event->region(); }
};

TEST_F(NorvaBackdropTest, NothingUnderTheBackdropIsPainted) {
    writeSnapshot();
    PaintRecorder host(QRectF(0, 0, 200, 100));
    std::unique_ptr<platform::View> backdrop = NorvaBackdrop::view(screen(), QRectF(0, 50, 200, 50), false);
    ASSERT_TRUE(backdrop);
    EXPECT_TRUE(backdrop->isOpaque());
    host.addSubview(backdrop.release());
    host.show();
    QCoreApplication::processEvents();
    host.painted = QRegion();
    host.repaint();
    EXPECT_EQ(host.painted, QRegion(0, 0, 200, 50));
}
