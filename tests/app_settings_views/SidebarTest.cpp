#include "app/settings/views/Sidebar.h"
#include "app/settings/views/SidebarRows.h"
#include "app/settings/views/Thumb.h"
#include "tests/app_settings_views/ThumbnailsArrive.h"

#include "app/foundation/SettingsModel.h"
#include "app/ui/IconLabel.h"
#include "shared/SharedFolder.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>

#include <cstdlib>
#include <map>

namespace {

EffectInfo effect(const std::string& name, int options = 0) {
    EffectInfo info;
    info.id = "com.example." + name;
    info.name = name;
    info.icon = "sparkles";
    for (int i = 0; i < options; ++i) info.options.push_back({info.id + ".option" + std::to_string(i), {}, {}});
    return info;
}

std::map<std::string, QWidget*> rowWidgets(const Sidebar& sidebar) {
    std::map<std::string, QWidget*> rows;
    for (const std::string& tag : sidebar.tags()) rows[tag] = sidebar.row(tag);
    return rows;
}

// The sidebar as the window draws it, settled, on an opaque ground.
QImage rendered(Sidebar& sidebar) {
    sidebar.resize(Sidebar::kWidth, 600);
    sidebar.show();
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    const QImage image = sidebar.grab().toImage();
    const QString folder = QString::fromStdString(testsupport::buildDir() + "/test-pictures");
    QDir().mkpath(folder);
    image.save(folder + "/sidebar-" + QString::fromStdString(sidebar.highlighted().value_or("none")) + ".png");
    return image;
}

// The colour at the middle of the left padding of the row: the row's own background.
QColor rowGround(const QImage& image, Sidebar& sidebar, const std::string& tag) {
    const QWidget* row = sidebar.row(tag);
    return image.pixelColor(row->mapTo(&sidebar, QPoint(2, row->height() / 2)));
}

// Equal but for the style's faint shading.
bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= 8;
}

// How many pixels of the widget's area look green (green well above red and blue).
int greenPixels(const QImage& image, Sidebar& sidebar, const QWidget* widget) {
    const QRect area(widget->mapTo(&sidebar, QPoint()), widget->size());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.green() > c.red() + 40 && c.green() > c.blue() + 40;
        }
    return count;
}

class SidebarTest : public ::testing::Test {
protected:
    SidebarTest() { testsupport::writeFile(SharedFolder::settingsFile(), "{}"); }

    testsupport::ScratchEnvironment scratch;
    SettingsModel model;
};

TEST_F(SidebarTest, RowsFollowTheEffectsInPlaceKeepingTheWidgetsOfUnchangedOnes) {
    model.setEffects({effect("Aurora"), effect("Borealis"), effect("Comet")});
    Sidebar sidebar(model, [](std::optional<std::string>) {});
    const auto before = rowWidgets(sidebar);

    model.setEffects({effect("Aurora"), effect("Borealis"), effect("Comet")});
    EXPECT_EQ(rowWidgets(sidebar), before) << "nothing changed: every row keeps its widget";

    model.setEffects({effect("Aurora"), effect("Borealis", 2), effect("Comet")});
    auto after = rowWidgets(sidebar);
    EXPECT_NE(after["com.example.Borealis"], before.at("com.example.Borealis"));
    EXPECT_EQ(sidebar.effectRow("com.example.Borealis")->subtitle(), "2 options");
    for (const char* kept : {"shuffle", "com.example.Aurora", "com.example.Comet", "general"})
        EXPECT_EQ(after[kept], before.at(kept)) << kept;

    // One installed, one gone, one renamed so that it sorts elsewhere.
    model.setEffects({effect("Aurora"), effect("Comet"), effect("Dawn"), effect("Zenith")});
    const auto later = rowWidgets(sidebar);
    EXPECT_EQ(sidebar.tags(), (std::vector<std::string>{"shuffle", "com.example.Aurora", "com.example.Comet",
                                                        "com.example.Dawn", "com.example.Zenith", "general"}));
    EXPECT_EQ(later.at("com.example.Aurora"), after["com.example.Aurora"]);
    EXPECT_EQ(later.at("com.example.Comet"), after["com.example.Comet"]);
    EXPECT_EQ(later.at("general"), after["general"]);
    EXPECT_EQ(sidebar.effectRow("shuffle")->subtitle(), "4 effects");
    EXPECT_EQ(sidebar.list()->count(), 8) << "two headers and six rows, none left over";

    model.setEffects({});
    EXPECT_EQ(sidebar.tags(), (std::vector<std::string>{"shuffle", "general"}));
}

TEST_F(SidebarTest, ThumbnailsAreDecodedAtThumbnailSizeOffTheMainThreadAndFillTheirRows) {
    const std::string path = scratch.home() + "/preview.jpg";
    QImage large(1600, 1000, QImage::Format_RGB32);
    large.fill(QColor(200, 30, 30));
    ASSERT_TRUE(large.save(QString::fromStdString(path), "JPG"));
    EffectInfo pictured = effect("Aurora");
    pictured.preview = PreviewPicture::fromFile(path);
    model.setEffects({pictured, effect("Plain")});

    Sidebar sidebar(model, [](std::optional<std::string>) {});
    auto* thumb = qobject_cast<Thumb*>(sidebar.effectRow(pictured.id)->thumb());
    auto* plain = qobject_cast<Thumb*>(sidebar.effectRow("com.example.Plain")->thumb());
    ASSERT_NE(thumb, nullptr);
    EXPECT_TRUE(thumb->isLoading());
    EXPECT_FALSE(plain->isLoading()) << "no picture: the symbol shows at once";

    waitForThumbnails();
    EXPECT_FALSE(thumb->isLoading());
    ASSERT_TRUE(thumb->image());
    const QSize cover = EffectRow::kThumbSize * thumb->devicePixelRatioF();
    EXPECT_GE(thumb->image()->width(), cover.width());
    EXPECT_GE(thumb->image()->height(), cover.height());
    EXPECT_LE(thumb->image()->width(), 2 * cover.width()) << "decoded near thumbnail size, not whole";
    const QColor middle = thumb->image()->pixelColor(thumb->image()->rect().center());
    EXPECT_GT(middle.red(), 150);
    EXPECT_LT(middle.green(), 80);
}

TEST_F(SidebarTest, TheSelectedRowShowsInUseInItsTextColourAndAnUnknownSelectionTintsNoRow) {
    model.setEffects({effect("Aurora"), effect("Borealis")});
    testsupport::writeFile(SharedFolder::settingsFile(), R"({"effect":"com.example.Aurora"})");
    model.refreshValues();
    Sidebar sidebar(model, [](std::optional<std::string>) {});
    EffectRow* aurora = sidebar.effectRow("com.example.Aurora");

    model.setSelection("com.example.Borealis");
    QImage image = rendered(sidebar);
    EXPECT_GT(greenPixels(image, sidebar, aurora->inUseLabel()), 0) << "an unselected row keeps its green";

    model.setSelection("com.example.Aurora");
    image = rendered(sidebar);
    EXPECT_TRUE(near(rowGround(image, sidebar, "com.example.Aurora"),
                     QApplication::palette().color(QPalette::Active, QPalette::Highlight)));
    EXPECT_EQ(greenPixels(image, sidebar, aurora->inUseLabel()), 0) << "no green on the selected row";
    EXPECT_EQ(aurora->inUseLabel()->colorRole(), ui::ColorRole::selectedText);

    model.setSelection("com.example.NotInstalled");
    image = rendered(sidebar);
    EXPECT_EQ(sidebar.highlighted(), std::nullopt);
    const QColor plainGround = rowGround(image, sidebar, "general");
    for (const char* tag : {"shuffle", "com.example.Aurora", "com.example.Borealis"})
        EXPECT_EQ(rowGround(image, sidebar, tag), plainGround) << tag;
}

}  // namespace
