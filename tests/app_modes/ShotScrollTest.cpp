// Where the settings window is scrolled before its picture, and which scroll area is used.
#include "app/shell/modes/ShotScroll.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace {

TEST(ShotScroll, TheDistanceIsMeasuredFromTheTopOfThePage) {
    struct Case {
        const char* what;
        double distance;
        bool flipped;
        double expected;
    };
    // A page of 1000 points seen through 400.
    const Case cases[]{
        {"flipped: the distance itself", 250, true, 250},
        {"flipped top", 0, true, 0},
        {"not flipped: the top is the largest position", 0, false, 600},
        {"not flipped: 250 below the top", 250, false, 350},
        {"not flipped: too large pins the bottom", 5000, false, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ShotScroll::target(c.distance, c.flipped, 1000, 400), c.expected) << c.what;
}

TEST(ShotScroll, TheFirstWideScrollAreaWithAPageIsUsed) {
    QWidget narrowWindow;
    auto* narrow = new QScrollArea(&narrowWindow);
    narrow->setWidget(new QLabel("narrow"));
    narrow->resize(300, 200);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* empty = new QScrollArea;  // wide, but without a page
    layout->addWidget(empty);
    auto* holder = new QWidget;
    auto* inner = new QVBoxLayout(holder);
    auto* wide = new QScrollArea;
    wide->setWidget(new QLabel("page"));
    inner->addWidget(wide);
    layout->addWidget(holder);
    window.resize(900, 600);
    window.show();
    narrowWindow.show();

    EXPECT_EQ(ShotScroll::scroller({&narrowWindow, &window}), wide);
    EXPECT_EQ(ShotScroll::scroller({&narrowWindow}), nullptr);
    EXPECT_EQ(ShotScroll::scroller({}), nullptr);
}

}  // namespace
