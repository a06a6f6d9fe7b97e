#include "saver/host/NorvaDisplay.h"
#include "saver/host/NorvaDisplayChoice.h"

#include "platform/gui/Layer.h"
#include "platform/gui/LayerHost.h"
#include "platform/gui/Screens.h"
#include "platform/saver/View.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

using NorvaDisplay::ScreenQuery;

namespace {

const QRectF kLeft(0, 0, 1920, 1080);
const QRectF kRight(1920, 0, 2560, 1440);
const QRectF kRightSameSize(1920, 0, 1920, 1080);

}  // namespace

TEST(NorvaDisplayChoice, FollowsTheOrderOfTests) {
    struct Case {
        const char* label;
        ScreenQuery query;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"frame match within 1.5 points beats the reported screen",
         {{kLeft, kRight}, QRectF(1921.5, -1.5, 2558.5, 1441.5), 0, {}, 0}, 1},
        {"2 points off is no frame match; the reported screen wins",
         {{kLeft, kRight}, QRectF(1922, 0, 2560, 1440), 0, {}, 0}, 0},
        {"largest overlap: 70 % on the second screen",
         {{kLeft, kRight}, QRectF(1920 - 300, 100, 1000, 500), std::nullopt, {}, 0}, 1},
        {"equal overlap keeps the first screen",
         {{kLeft, kRightSameSize}, QRectF(1920 - 500, 0, 1000, 500), std::nullopt, {}, 1}, 0},
        {"window off every screen: its size matches the second",
         {{kLeft, kRight}, QRectF(9000, 9000, 2560, 1440), std::nullopt, {}, 0}, 1},
        {"window with an empty frame: the reported screen",
         {{kLeft, kRight}, QRectF(0, 0, 0, 0), 1, {}, 0}, 1},
        {"window with an empty frame, no screen: main",
         {{kLeft, kRight}, QRectF(0, 0, 0, 0), std::nullopt, {2560, 1440}, 0}, 0},
        {"no window: the bounds' size matches one screen",
         {{kLeft, kRight}, std::nullopt, std::nullopt, {2559, 1441}, 0}, 1},
        {"no window: two screens of that size give the main one",
         {{kLeft, kRightSameSize}, std::nullopt, std::nullopt, {1920, 1080}, 1}, 1},
        {"no window, 0 x 0 bounds: main",
         {{kLeft, kRight}, std::nullopt, std::nullopt, {0, 0}, 1}, 1},
        {"no main screen: the first",
         {{kLeft, kRight}, std::nullopt, std::nullopt, {0, 0}, std::nullopt}, 0},
        {"no screens at all", {{}, std::nullopt, std::nullopt, {1920, 1080}, std::nullopt}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(NorvaDisplay::chooseScreen(c.query), c.expected) << c.label;
}

TEST(NorvaDisplay, IdIsTheScreensDisplayIdAndZeroForNone) {
    QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_TRUE(primary);
    EXPECT_EQ(NorvaDisplay::id(primary), platform::Screens::displayID(primary));
    EXPECT_NE(NorvaDisplay::id(primary), 0u);
    EXPECT_EQ(NorvaDisplay::id(nullptr), 0u);
}

TEST(NorvaDisplay, ViewsInAndOutOfWindowsFindTheirScreen) {
    QScreen* primary = QGuiApplication::primaryScreen();
    platform::View loose(QRectF(0, 0, 0, 0));
    EXPECT_EQ(NorvaDisplay::screen(&loose), primary);
    EXPECT_EQ(NorvaDisplay::scale(&loose), primary->devicePixelRatio());

    QWidget window;
    window.setGeometry(primary->geometry());
    auto* view = new platform::View(QRectF(0, 0, 100, 100));
    view->setParent(&window);
    window.show();
    EXPECT_EQ(NorvaDisplay::screen(view), primary);
    EXPECT_EQ(NorvaDisplay::scale(view), primary->devicePixelRatio());
}

TEST(NorvaDisplay, ApplyScaleReachesEveryLayerBelowTheView) {
    platform::View root(QRectF(0, 0, 100, 100));
    auto* plain = new QWidget(&root);  // no layer: passed through
    auto* nested = new QWidget(plain);
    auto* effect = new platform::View(QRectF(0, 0, 100, 100));
    root.addSubview(effect);
    platform::Layer& rootLayer = platform::LayerHost::attach(&root);
    platform::Layer& nestedLayer = platform::LayerHost::attach(nested);
    platform::Layer& effectLayer = platform::LayerHost::attach(effect);

    NorvaDisplay::applyScale(3, &root);

    EXPECT_EQ(rootLayer.contentsScale(), 3);
    EXPECT_EQ(nestedLayer.contentsScale(), 3);
    EXPECT_EQ(effectLayer.contentsScale(), 3);
    EXPECT_EQ(platform::LayerHost::layerOf(plain), nullptr);
}
