#include "platform/gui/WindowVisibility.h"

#include <gtest/gtest.h>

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
