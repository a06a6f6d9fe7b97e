// The whole path on a real X server (scripts/with-session.sh): capture, blank test, JPEG, the file
// in the shared folder, and the saver's backdrop picking it up for the same display id. Display ids
// of Qt's screens are RandR ids only on the xcb platform, so under the offscreen platform that the
// test runner sets, the test runs itself again on xcb in a child process.
#include "app/capture/DesktopSnapshots.h"
#include "app/capture/SnapshotFile.h"
#include "platform/capture/JpegWriter.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/gui/Screens.h"
#include "platform/saver/View.h"
#include "shared/NorvaBackdrop.h"
#include "shared/SharedFolder.h"
#include "tests/support/OwnServers.h"
#include "tests/support/ScratchEnvironment.h"
#include "tests/support/ChildTest.h"
#include "tests/support/SplitMonitors.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::uint32_t kColour = 0x2a9d8f;
constexpr std::uint32_t kOtherColour = 0xe76f51;

// The pictures are read back from the screen: an X server of the process's own keeps windows of
// other tests off it.
bool hasDisplay() { return testsupport::useOwnDisplay(); }

int channelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// A borderless window filled with one colour on the test's own X connection; the server has drawn
// it when the constructor returns. Also counts as input, so the idle guard lets the run through.
class ColouredWindow {
public:
    ColouredWindow(const QRect& rect, std::uint32_t rgb) : display_(XOpenDisplay(nullptr)) {
        if (!display_) return;
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), rect.x(), rect.y(),
                                      static_cast<unsigned>(rect.width()), static_cast<unsigned>(rect.height()), 0,
                                      0, rgb);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        XChangeWindowAttributes(display_, window_, CWOverrideRedirect, &attributes);
        XMapRaised(display_, window_);
        XClearWindow(display_, window_);
        XResetScreenSaver(display_);
        XSync(display_, False);
    }
    ~ColouredWindow() {
        if (!display_) return;
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    ColouredWindow(const ColouredWindow&) = delete;
    ColouredWindow& operator=(const ColouredWindow&) = delete;

    bool isShown() const { return display_ != nullptr; }

private:
    Display* display_;
    Window window_ = 0;
};

// Other tests of the same session may own the engine's bus name for a moment; this one is about
// the pictures, so the engine never runs here.
class EngineNotRunning : public platform::ScreenSaverEngineStatus {
public:
    bool isRunning() const override { return false; }
};

QScreen* screenWithId(std::uint32_t id) {
    for (QScreen* screen : platform::Screens::all())
        if (platform::Screens::displayID(screen) == id) return screen;
    return nullptr;
}

void expectPictureShowsTheWindow(const QImage& picture, const QPoint& spot, std::uint32_t colour = kColour) {
    ASSERT_FALSE(picture.isNull());
    EXPECT_LE(channelDistance(picture.pixel(spot), 0xff000000u | colour), 8);
}

void snapshotAndBackdropOnThisDisplay() {
    testsupport::ScratchEnvironment scratch;
    platform::LogCapture log;
    const auto displays = platform::ScreenCapture().displays();
    ASSERT_TRUE(displays && !displays->empty());
    const platform::CaptureDisplay target = displays->front();
    const QRect frame = target.frame;
    const QRect windowRect(frame.x() + frame.width() * 7 / 10, frame.y() + frame.height() * 7 / 10, 160, 100);
    const QPoint spot = windowRect.center() - frame.topLeft();
    const ColouredWindow window(windowRect, kColour);
    ASSERT_TRUE(window.isShown());

    auto services = DesktopSnapshotServices::system();
    services.engine = std::make_shared<EngineNotRunning>();
    DesktopSnapshots snapshots(services, SharedFolder::snapshots());
    snapshots.snapshot().waitForFinished();

    const std::string path = SnapshotFile::picturePath(snapshots.dir(), target.id);
    const QImage written = platform::JpegWriter::decode(testsupport::readFile(path));
    EXPECT_EQ(written.size(), frame.size());
    expectPictureShowsTheWindow(written, spot);
    for (const auto& name : platform::Files::listFolder(snapshots.dir())) EXPECT_NE(name.front(), '.') << name;
    const std::string size = std::to_string(frame.width()) + "x" + std::to_string(frame.height());
    EXPECT_TRUE(log.contains("helper snapshot ok for display " + std::to_string(target.id) + " " + size));

    QScreen* screen = screenWithId(target.id);
    ASSERT_NE(screen, nullptr) << "no Qt screen has display id " << target.id;
    const auto picture = NorvaBackdrop::picture(screen, false);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->source, "snapshot");
    expectPictureShowsTheWindow(picture->image, spot);

    // The view covers the screen in Qt's points; its grab is in device pixels, as the picture is.
    const auto view = NorvaBackdrop::view(screen, QRectF(QPointF(0, 0), QSizeF(screen->geometry().size())), false);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(log.contains("backdrop: snapshot " + size));
    expectPictureShowsTheWindow(view->grab().toImage(), spot);
}

// The X screen split into two monitors (the parent did it before this process connected): each
// Qt screen's display id names the picture of its own monitor, so each backdrop is its own half.
void snapshotsAndBackdropsOfASplitScreen() {
    testsupport::ScratchEnvironment scratch;
    platform::LogCapture log;
    const auto screens = platform::Screens::all();
    ASSERT_EQ(screens.size(), 2);
    const ColouredWindow left(screens[0]->geometry(), kColour);
    const ColouredWindow right(screens[1]->geometry(), kOtherColour);
    ASSERT_TRUE(left.isShown() && right.isShown());

    auto services = DesktopSnapshotServices::system();
    services.engine = std::make_shared<EngineNotRunning>();
    DesktopSnapshots snapshots(services, SharedFolder::snapshots());
    snapshots.snapshot().waitForFinished();

    EXPECT_EQ(platform::Files::listFolder(snapshots.dir()).size(), 2u);
    for (const auto& [screen, colour] : {std::pair{screens[0], kColour}, std::pair{screens[1], kOtherColour}}) {
        SCOPED_TRACE(screen->name().toStdString());
        const std::uint32_t id = platform::Screens::displayID(screen);
        EXPECT_TRUE(platform::Files::isRegularFile(SnapshotFile::picturePath(snapshots.dir(), id)));
        const auto picture = NorvaBackdrop::picture(screen, false);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->source, "snapshot");
        EXPECT_EQ(picture->image.size(), screen->geometry().size());
        expectPictureShowsTheWindow(picture->image, picture->image.rect().center(), colour);
        // The view as the saver shows it, kept for a reader to look at.
        const auto view = NorvaBackdrop::view(screen, QRectF(QPointF(0, 0), QSizeF(screen->geometry().size())), false);
        ASSERT_NE(view, nullptr);
        const QImage shown = view->grab().toImage();
        expectPictureShowsTheWindow(shown, shown.rect().center(), colour);
        const std::string pictures = testsupport::buildDir() + "/test-pictures";
        ASSERT_TRUE(platform::Files::createFolders(pictures));
        shown.save(QString::fromStdString(pictures + "/split-backdrop-" + screen->name().toStdString() + ".png"));
    }
    EXPECT_NE(platform::Screens::displayID(screens[0]), platform::Screens::displayID(screens[1]));
}

// Runs the test that is running now again in a child process on the xcb platform, with `scaleFactor`
// as Qt's scale of every screen when it is given.
void runThisTestOnXcb(const char* scaleFactor = nullptr) {
    QProcessEnvironment environment = testsupport::environmentWith("QT_QPA_PLATFORM", "xcb");
    if (scaleFactor) environment.insert("QT_SCALE_FACTOR", scaleFactor);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QString output;
    EXPECT_TRUE(testsupport::runTestInChild(QString("%1.%2").arg(test->test_suite_name(), test->name()), environment,
                                            &output))
        << output.toStdString();
}

}  // namespace

TEST(DesktopSnapshotOnX, WritesEachDisplaysPictureAndTheBackdropShowsIt) {
    if (!hasDisplay()) GTEST_SKIP() << "needs an X display (scripts/with-session.sh)";
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        snapshotAndBackdropOnThisDisplay();
        return;
    }
    runThisTestOnXcb();
}

TEST(DesktopSnapshotOnX, EachMonitorOfASplitScreenHasItsOwnSnapshotAndBackdrop) {
    if (!hasDisplay()) GTEST_SKIP() << "needs an X display (scripts/with-session.sh)";
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        snapshotsAndBackdropsOfASplitScreen();
        return;
    }
    if (std::system("command -v xrandr >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xrandr";
    ASSERT_TRUE(testsupport::splitIntoTwoMonitors());
    runThisTestOnXcb();
}

// Qt scaling the screen changes its points, not the display's pixels: the picture keeps the
// display's own size.
TEST(DesktopSnapshotOnX, APictureOfAScreenThatQtScalesHasTheDisplaysPixelSize) {
    if (!hasDisplay()) GTEST_SKIP() << "needs an X display (scripts/with-session.sh)";
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        snapshotAndBackdropOnThisDisplay();
        return;
    }
    runThisTestOnXcb("2");
}
