#include "platform/gui/WindowVisibility.h"

#include "tests/support/ChildTest.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/OwnServers.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWindow>
#include <QWidget>

#include <string>

using platform::WindowVisibility;

namespace {

// Records the signals of one source: "o" occlusion changed, "m" miniaturised, "d" deminiaturised,
// "c" will close.
struct VisibilityJournal {
    explicit VisibilityJournal(WindowVisibility* source) {
        QObject::connect(source, &WindowVisibility::occlusionChanged, &receiver, [this] { entries += "o"; });
        QObject::connect(source, &WindowVisibility::miniaturized, &receiver, [this] { entries += "m"; });
        QObject::connect(source, &WindowVisibility::deminiaturized, &receiver, [this] { entries += "d"; });
        QObject::connect(source, &WindowVisibility::willClose, &receiver, [this] { entries += "c"; });
    }
    QObject receiver;
    std::string entries;
};

bool exposed(const QWidget& window) {
    return testsupport::waitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); });
}

}  // namespace

TEST(WindowVisibility, OneSourcePerWindowFollowingShowHideMinimiseAndClose) {
    EXPECT_EQ(WindowVisibility::of(nullptr), nullptr);
    QWidget window;
    auto* child = new QWidget(&window);
    WindowVisibility* source = WindowVisibility::of(child);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(WindowVisibility::of(&window), source);
    EXPECT_EQ(source->window(), &window);
    VisibilityJournal journal(source);

    EXPECT_FALSE(source->isSeen());
    window.resize(100, 80);
    window.show();
    EXPECT_TRUE(source->isSeen());
    window.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(source->isMiniaturized());
    EXPECT_FALSE(source->isSeen());
    window.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(source->isSeen());
    window.close();
    EXPECT_FALSE(source->isSeen());
    EXPECT_EQ(journal.entries, "omodoco");  // minimising hides the window, restoring shows it
}

TEST(WindowVisibility, TestsDriveOcclusionAndMiniaturisingWithOneSignalPerChange) {
    QWidget window;
    window.resize(100, 80);
    window.show();
    WindowVisibility* source = WindowVisibility::of(&window);
    VisibilityJournal journal(source);

    source->setOccluded(true);
    source->setOccluded(true);
    EXPECT_FALSE(source->isSeen());
    source->setOccluded(false);
    source->setMiniaturized(true);
    source->setMiniaturized(true);
    EXPECT_FALSE(source->isSeen());
    source->setMiniaturized(false);
    EXPECT_TRUE(source->isSeen());
    EXPECT_EQ(journal.entries, "oomd");
}

// On X11 the server's coverage reports drive occlusion. Windows of other tests could cover the
// window, so it runs on a display of its own, in a child process on the xcb platform.
TEST(WindowVisibility, OnX11AFullyCoveredWindowIsOccludedUntilTheCoverMoves) {
    if (!testsupport::useOwnDisplay()) GTEST_SKIP() << "needs an X display (scripts/with-session.sh)";
    QString output;
    EXPECT_TRUE(testsupport::runTestInChild("WindowVisibilityChild.DISABLED_CoveredOnX11",
                                            testsupport::environmentWith("QT_QPA_PLATFORM", "xcb"), &output))
        << output.toStdString();
}

TEST(WindowVisibilityChild, DISABLED_CoveredOnX11) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QRect place(100, 100, 240, 160);
    QWidget window;
    window.setGeometry(place);
    WindowVisibility* source = WindowVisibility::of(&window);
    window.show();
    ASSERT_TRUE(exposed(window));
    VisibilityJournal journal(source);

    QWidget cover;
    cover.setGeometry(place);
    cover.show();
    cover.raise();
    EXPECT_TRUE(testsupport::waitUntil([&] { return source->isOccluded(); }));
    EXPECT_FALSE(source->isSeen());
    EXPECT_EQ(journal.entries, "o");

    cover.move(place.right() + 20, place.top());
    EXPECT_TRUE(testsupport::waitUntil([&] { return !source->isOccluded(); }));
    EXPECT_TRUE(source->isSeen());

    // A window that leaves part of it uncovered keeps it seen.
    cover.move(place.left() + 40, place.top());
    QWidget probe;  // shown after the move: its exposure comes back after the window's report
    probe.setGeometry(QRect(0, 0, 10, 10));
    probe.show();
    ASSERT_TRUE(exposed(probe));
    EXPECT_FALSE(source->isOccluded());
    EXPECT_EQ(journal.entries, "oo");
}
