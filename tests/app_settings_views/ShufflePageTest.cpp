#include "app/settings/views/ShufflePage.h"

#include "app/settings/views/PageHeader.h"
#include "app/settings/views/Thumb.h"

#include "app/foundation/SettingsModel.h"
#include "platform/system/ScriptedDialogs.h"
#include "shared/SharedFolder.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace {

EffectInfo shuffleEffect(const std::string& id, const std::string& name, const std::string& icon) {
    EffectInfo info;
    info.id = id;
    info.name = name;
    info.icon = icon;
    return info;
}

// A press and release of the left button at `at`, delivered to whatever child lies there.
void clickAt(QWidget* widget, QPoint at) {
    QWidget* target = widget->childAt(at) ? widget->childAt(at) : widget;
    const QPoint local = target->mapFrom(widget, at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

class ShufflePageTest : public ::testing::Test {
protected:
    ShufflePageTest() : override_(dialogs) {}

    std::unique_ptr<ShufflePage> makePage(const std::string& settings) {
        testsupport::writeFile(SharedFolder::settingsFile(), settings);
        model.refreshValues();
        auto page = std::make_unique<ShufflePage>(model, [this] { journal.push_back("start"); },
                                                  [this] { journal.push_back("preview"); });
        page->resize(720, 640);
        page->show();
        return page;
    }

    static std::vector<std::string> rowIds(const ShufflePage& page) {
        std::vector<std::string> ids;
        for (QWidget* row : page.rows()) ids.push_back(row->objectName().toStdString());
        return ids;
    }

    testsupport::ScratchEnvironment scratch;
    platform::ScriptedDialogs dialogs;  // the switch of the system's saver is declined
    platform::Dialogs::ScopedOverride override_;
    SettingsModel model;
    std::vector<std::string> journal;
};

TEST_F(ShufflePageTest, TheCountAndTheRowsFollowTheInstalledEffects) {
    model.setEffects({});
    auto page = makePage(R"({})");
    EXPECT_EQ(page->countLabel()->text(), "All 0 effects are in the shuffle.");
    EXPECT_TRUE(page->rows().isEmpty());

    model.setEffects({shuffleEffect("a.fish", "Fish", "fish")});
    EXPECT_EQ(page->countLabel()->text(), "All 1 effects are in the shuffle.");
    EXPECT_EQ(rowIds(*page), std::vector<std::string>{"a.fish"});
    EXPECT_TRUE(page->rows()[0]->isVisible());

    model.setEffects({shuffleEffect("a.aurora", "Aurora", "sparkles"), shuffleEffect("a.fish", "Fish", "fish")});
    EXPECT_EQ(page->countLabel()->text(), "All 2 effects are in the shuffle.");
    EXPECT_EQ(rowIds(*page), (std::vector<std::string>{"a.aurora", "a.fish"}));
}

TEST_F(ShufflePageTest, TheHeaderCollageFollowsTheInstalledEffects) {
    model.setEffects({shuffleEffect("a.fish", "Fish", "fish")});
    auto page = makePage(R"({})");
    auto cells = [&] {
        const auto* collage = qobject_cast<ShuffleCollage*>(page->header()->thumb());
        return collage ? collage->cellCount() : -1;
    };
    EXPECT_EQ(cells(), 1);
    model.setEffects({shuffleEffect("a.aurora", "Aurora", "sparkles"), shuffleEffect("a.fish", "Fish", "fish"),
                      shuffleEffect("a.rain", "Rain", "cloud.rain")});
    EXPECT_EQ(cells(), 3);
    model.setEffects({});
    EXPECT_EQ(cells(), 0);
    EXPECT_EQ(page->header()->findChildren<ShuffleCollage*>().size(), 1) << "the old collages are gone";
}

TEST_F(ShufflePageTest, UseChoosesShuffleOnceAndARowOpensItsEffectsPage) {
    model.setEffects({shuffleEffect("a.aurora", "Aurora", "sparkles"), shuffleEffect("a.fish", "Fish", "fish")});
    int changes = 0;
    model.onChange = [&changes] { ++changes; };

    auto page = makePage(R"({"effect":"a.fish"})");
    EXPECT_FALSE(page->header()->isActive());
    page->header()->useButton()->click();

    EXPECT_EQ(model.text("effect"), "shuffle");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(page->header()->isActive());

    page->header()->previewButton()->click();
    EXPECT_EQ(journal, std::vector<std::string>{"preview"});

    ASSERT_EQ(page->rows().size(), 2);
    auto* fish = static_cast<QAbstractButton*>(page->rows()[1]);
    clickAt(fish, fish->rect().center());
    EXPECT_EQ(model.selection(), std::optional<std::string>("a.fish"));
    EXPECT_EQ(model.text("effect"), "shuffle") << "opening a page chooses nothing";
    EXPECT_EQ(changes, 1);
}

TEST_F(ShufflePageTest, WithNoEffectChosenShuffleIsTheActivePage) {
    model.setEffects({shuffleEffect("a.aurora", "Aurora", "sparkles"), shuffleEffect("a.fish", "Fish", "fish"),
                      shuffleEffect("a.pottery", "Pottery", "cup.and.saucer")});
    auto page = makePage(R"({})");
    EXPECT_TRUE(page->header()->isActive());
    QDir().mkpath(QString::fromStdString(testsupport::buildDir() + "/test-pictures"));
    page->grab().save(QString::fromStdString(testsupport::buildDir() + "/test-pictures/shuffle-page.png"));
}

}  // namespace
