// The screenshot modes against the built app on a display of their own: each writes a picture of
// its window (or open menu) of a sensible size, or says that it did not.
#include "tests/e2e_modes/AppRun.h"
#include "tests/support/OwnServers.h"

#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>

using e2emodes::AppMachine;
using e2emodes::AppResult;

namespace {

double meanLightness(const QImage& picture) {
    double sum = 0;
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4) sum += picture.pixelColor(x, y).lightness();
    return sum / ((picture.height() + 3) / 4 * ((picture.width() + 3) / 4));
}

bool sameRows(const QImage& a, const QImage& b, int fromX, int toX, int y) {
    for (int x = fromX; x < toX; ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

// The first row of `area` holding a pixel that `matches`; -1 when none does.
template <typename Match>
int firstRowWith(const QImage& picture, const QRect& area, Match matches) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (matches(picture.pixelColor(x, y))) return y;
    return -1;
}

// The number of words in `area`: runs of columns holding a pixel that `matches`, set apart by more
// than the blank columns between the letters of a word.
template <typename Match>
int wordsIn(const QImage& picture, const QRect& area, Match matches) {
    constexpr int kLetterGap = 8;
    int words = 0;
    int lastInk = -kLetterGap - 2;
    for (int x = area.left(); x <= area.right(); ++x) {
        if (firstRowWith(picture, QRect(x, area.top(), 1, area.height()), matches) < 0) continue;
        if (x - lastInk > kLetterGap + 1) ++words;
        lastInk = x;
    }
    return words;
}

class ScreenshotModes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display_.isRunning()) << display_.failure();
        machine_.display = QString::fromStdString(display_.name());
        machine_.installEffect("Pulse");
    }
    QString path(const char* name) const { return QString::fromStdString(machine_.scratch().root() + "/" + name); }

    testsupport::XvfbServer display_{"1280x800"};
    AppMachine machine_;
};

TEST_F(ScreenshotModes, EachModeWritesAPictureOfItsWindow) {
    // An open menu closes when another app takes the focus, so the two modes that photograph a
    // menu run alone, after the window modes, which run together.
    const std::vector<QStringList> windowModes{{"--settings-shot", "general", path("settings.png"), "0.5"},
                                               {"--settings-shot", "general", path("settings-at-once.png"), "0"},
                                               {"--setup-shot", path("setup.png")},
                                               {"--about-shot", path("about.png")},
                                               {"--about-shot", path("about-dark.png"), "--dark"}};
    const std::vector<QStringList> menuModes{{"--menu-shot", path("menu.png")},
                                             {"--help-shot", path("help.png"), path("help-menu.png"), "0.5"}};
    std::vector<AppResult> runs = e2emodes::runTogether(machine_, windowModes);
    for (const QStringList& arguments : menuModes) runs.push_back(machine_.run(arguments));
    std::vector<QStringList> modes = windowModes;
    modes.insert(modes.end(), menuModes.begin(), menuModes.end());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].status, 0) << modes[i].join(' ').toStdString() << ": " << runs[i].errors.toStdString();
        EXPECT_EQ(runs[i].output, "") << modes[i].join(' ').toStdString();
    }

    const QImage menu(path("menu.png"));
    EXPECT_GE(menu.width(), 120);
    EXPECT_GE(menu.height(), 120);
    const QImage settings(path("settings.png"));
    EXPECT_GE(settings.width(), 780);
    EXPECT_GE(settings.height(), 520);
    const QImage setup(path("setup.png"));
    EXPECT_EQ(setup.width(), 560);
    EXPECT_GE(setup.height(), 300);
    // Each window as the app shows it, at its final layout: the app's menu bar on top ("Lumora File
    // Edit Help", four titles), the window's first mark (the header's coloured icon, the page title)
    // right beneath, neither under the bar nor below a spare band.
    using Match = std::function<bool(const QColor&)>;
    const Match dark = [](const QColor& pixel) { return pixel.lightness() < 100; };
    const Match light = [](const QColor& pixel) { return pixel.lightness() > 160; };
    const Match coloured = [](const QColor& pixel) { return pixel.hsvSaturation() > 100; };
    const struct {
        const char* picture;
        Match menuTitles;
        QRect markArea;
        Match mark;
        int markBelow, markAbove;
    } withMenuBar[] = {
        {"setup.png", dark, QRect(0, 0, 120, 200), coloured, 20, 70},
        {"about.png", dark, QRect(0, 0, 376, 200), coloured, 30, 70},
        {"about-dark.png", light, QRect(0, 0, 376, 200), coloured, 30, 70},
        {"settings.png", dark, QRect(270, 0, 200, 150), dark, 40, 80},
        // Asked for at once, the picture still waits for the window's final layout.
        {"settings-at-once.png", dark, QRect(270, 0, 200, 150), dark, 40, 80},
        {"help.png", dark, QRect(175, 0, 100, 150), dark, 40, 70},
    };
    for (const auto& window : withMenuBar) {
        const QImage picture(path(window.picture));
        EXPECT_EQ(wordsIn(picture, QRect(0, 0, picture.width(), 16), window.menuTitles), 4)
            << window.picture << ": not the app's menu bar";
        const int mark = firstRowWith(picture, window.markArea, window.mark);
        EXPECT_GT(mark, window.markBelow) << window.picture;
        EXPECT_LT(mark, window.markAbove) << window.picture;
    }
    const QImage about(path("about.png"));
    const QImage aboutDark(path("about-dark.png"));
    EXPECT_GE(about.width(), 200);
    EXPECT_EQ(aboutDark.size(), about.size());
    EXPECT_GT(meanLightness(about), meanLightness(aboutDark) + 60);
    EXPECT_GE(QImage(path("help.png")).width(), 300);
    EXPECT_GE(QImage(path("help-menu.png")).height(), 20);
}

TEST_F(ScreenshotModes, TheSettingsShotScrollsThePageFromItsTop) {
    machine_.variables[QStringLiteral("LUMORA_SHOT_SCROLL")] = QStringLiteral("250");
    const AppResult scrolled = machine_.run({"--settings-shot", "general", path("scrolled.png"), "1.5"});
    machine_.variables[QStringLiteral("LUMORA_SHOT_SCROLL")] = QStringLiteral("0");
    const AppResult top = machine_.run({"--settings-shot", "general", path("top.png"), "1.5"});
    ASSERT_EQ(scrolled.status, 0) << scrolled.errors.toStdString();
    ASSERT_EQ(top.status, 0) << top.errors.toStdString();

    const QImage down(path("scrolled.png"));
    const QImage up(path("top.png"));
    ASSERT_EQ(down.size(), up.size());
    // The page on the right moved up by 250 points beneath the menu bar; the sidebar on the left
    // stayed.
    const int pageLeft = down.width() / 2;
    const int pageRight = down.width() - 40;  // left of the scroll bar
    const int pageTop = 30;                   // below the menu bar
    EXPECT_FALSE(sameRows(down, up, pageLeft, pageRight, 43));
    for (int y = 250 + pageTop; y < 600; y += 7) {
        bool moved = true;
        for (int x = pageLeft; x < pageRight && moved; ++x) moved = down.pixel(x, y - 250) == up.pixel(x, y);
        EXPECT_TRUE(moved) << "row " << y;
    }
    EXPECT_TRUE(sameRows(down, up, 0, 200, 150));
}

TEST(ScreenshotModesOffscreen, TheSettingsWindowIsPhotographedWithoutADisplay) {
    AppMachine machine;
    const std::string picture = machine.scratch().root() + "/settings.png";
    const AppResult run = machine.run({"--settings-shot", "shuffle", QString::fromStdString(picture), "0.2"});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    const QImage shot(QString::fromStdString(picture));
    EXPECT_GE(shot.width(), 780);
    EXPECT_GE(shot.height(), 520);
}

TEST_F(ScreenshotModes, AShotThatCannotBeWrittenFailsWithItsPath) {
    const QString unwritable = path("missing-folder/settings.png");
    const AppResult run = machine_.run({"--settings-shot", "general", unwritable, "0"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "");
    EXPECT_TRUE(run.errors.contains("FAIL: screenshot not written: " + unwritable + "\n")) << run.errors.toStdString();
    EXPECT_FALSE(platform::Files::exists(unwritable.toStdString()));
}

}  // namespace
