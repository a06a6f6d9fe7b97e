#include "app/settings/views/EffectPage.h"

#include "app/capture/CameraEnv.h"
#include "app/capture/views/QuicksilverCameraCard.h"
#include "app/foundation/NorvaSettingsFile.h"
#include "app/foundation/SettingsModel.h"
#include "app/settings/views/OptionFormat.h"
#include "app/settings/views/OptionGroupBox.h"
#include "app/settings/views/OptionRow.h"
#include "app/settings/views/PageHeader.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "tests/app_system/SaverChoiceFixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

EffectOption option(std::string key, EffectOption::Kind kind, std::string group,
                    std::optional<std::string> visibleWhen = std::nullopt) {
    Catalog::OptionMeta meta;
    meta.title = key;
    meta.group = std::move(group);
    meta.visibleWhen = std::move(visibleWhen);
    return {std::move(key), std::move(kind), std::move(meta)};
}

// Three groups: "Motion" always shows; in "Look" the first and last rows show only for the glass
// style; "Extras" shows only with trails on.
EffectInfo fish() {
    EffectInfo effect;
    effect.id = "com.norvaworks.savers.effect.fixture-fish";
    effect.name = "Fish";
    effect.icon = "fish";
    effect.options = {
        option("fishSpeed", EffectOption::Kind::slider(0, 100, 50), "Motion"),
        option("fishTrails", EffectOption::Kind::toggle(), "Motion"),
        option("fishStyle", EffectOption::Kind::segmented({{"flat", "Flat"}, {"glass", "Glass"}}, "flat"), "Motion"),
        option("fishGlow", EffectOption::Kind::slider(0, 10, 5), "Look", "fishStyle=glass"),
        option("fishLabel", EffectOption::Kind::text("Hello", 1), "Look"),
        option("fishShine", EffectOption::Kind::slider(0, 10, 5), "Look", "fishStyle=glass"),
        option("fishBubbles", EffectOption::Kind::toggle(), "Extras", "fishTrails=on"),
    };
    return effect;
}

EffectInfo quicksilver() {
    EffectInfo effect;
    effect.id = CameraEnv::quicksilverID;
    effect.name = "Quicksilver";
    effect.icon = "drop";
    effect.options = {option("mercuryEnv", EffectOption::Kind::segmented({{"studio", "Studio"}, {"camera", "Camera"}}, "camera"),
                             "Reflections")};
    return effect;
}

// Each shown box with the keys of its shown rows; and whether every shown divider stands between
// two shown rows.
using Layout = std::vector<std::pair<std::string, std::vector<std::string>>>;

Layout shownLayout(const EffectPage& page) {
    Layout layout;
    for (const EffectPage::Group& group : page.groups()) {
        if (!group.box->isVisibleTo(&page)) continue;
        std::vector<std::string> keys;
        for (const OptionRow* row : group.rows)
            if (row->isVisibleTo(&page)) keys.push_back(row->option().key);
        layout.emplace_back(group.box->titleText().toStdString(), keys);
    }
    return layout;
}

// Shown dividers of each shown box, which must be one fewer than its shown rows, and never before
// the first shown row.
bool dividersOnlyBetweenShownRows(const EffectPage& page) {
    for (const EffectPage::Group& group : page.groups()) {
        bool rowBefore = false;
        for (std::size_t i = 0; i < group.rows.size(); ++i) {
            const bool divided = group.dividers[i] && group.dividers[i]->isVisibleTo(&page);
            const bool shown = group.rows[i]->isVisibleTo(&page);
            if (divided != (shown && rowBefore)) return false;
            rowBefore = rowBefore || shown;
        }
    }
    return true;
}

class EffectPageTest : public choicetests::SaverChoiceFixture {
protected:
    EffectPageTest() { model.setEffects({fish(), quicksilver()}); }

    std::unique_ptr<EffectPage> makePage(const EffectInfo& effect) {
        return std::make_unique<EffectPage>(model, effect, [this] { journal.push_back("start"); },
                                            [this] { journal.push_back("preview"); });
    }
    void store(const platform::Dictionary& values) {
        ASSERT_TRUE(NorvaSettingsFile::write(values));
        model.refreshValues();
    }
    static std::string settingsBytes() { return testsupport::readFile(NorvaSettingsFile::url()); }

    SettingsModel model;
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(EffectPageTest, GroupsRowsAndDividersFollowTheVisibilityConditions) {
    struct Case {
        const char* what;
        platform::Dictionary values;
        Layout shown;
    };
    const std::vector<Case> cases = {
        {"defaults: the glass rows and the extras hidden", {},
         {{"Motion", {"fishSpeed", "fishTrails", "fishStyle"}}, {"Look", {"fishLabel"}}}},
        {"glass and trails: everything", {{"fishStyle", "glass"}, {"fishTrails", true}},
         {{"Motion", {"fishSpeed", "fishTrails", "fishStyle"}},
          {"Look", {"fishGlow", "fishLabel", "fishShine"}},
          {"Extras", {"fishBubbles"}}}},
        {"trails only: the extras box comes back after the others", {{"fishTrails", true}},
         {{"Motion", {"fishSpeed", "fishTrails", "fishStyle"}}, {"Look", {"fishLabel"}}, {"Extras", {"fishBubbles"}}}},
    };
    store({});
    const auto page = makePage(fish());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store(c.values);  // the page follows the model in place
        EXPECT_EQ(shownLayout(*page), c.shown);
        EXPECT_TRUE(dividersOnlyBetweenShownRows(*page));
    }
}

TEST_F(EffectPageTest, BuildingAndFollowingTheModelNeverWrites) {
    store({{"fishStyle", "no-such-style"}, {"fishSpeed", 1e300}, {"tintColor", "#nothex"}});
    const std::string before = settingsBytes();
    const auto page = makePage(fish());
    model.refreshValues();
    page->grab();
    EXPECT_EQ(settingsBytes(), before);
}

TEST_F(EffectPageTest, ResetIsEnabledWhileAnyOptionKeyIsStoredAndRemovesThemAll) {
    store({{"fishSpeed", 50.0}, {"effect", "other"}});  // the default value still counts as customised
    const auto page = makePage(fish());
    ASSERT_TRUE(page->resetButton()->isEnabled());
    page->resetButton()->click();
    EXPECT_EQ(NorvaSettingsFile::read(), (platform::Dictionary{{"effect", "other"}}));
    EXPECT_FALSE(page->resetButton()->isEnabled());
}

TEST_F(EffectPageTest, AllOptionsHiddenLeavesTheResetRowAndAnEffectWithoutOptionsSaysSo) {
    EffectInfo hidden = fish();
    for (EffectOption& each : hidden.options) each.meta.visibleWhen = "fishNever=1";
    const auto allHidden = makePage(hidden);
    EXPECT_TRUE(shownLayout(*allHidden).empty());
    EXPECT_EQ(allHidden->noOptionsBox(), nullptr);
    EXPECT_TRUE(allHidden->resetButton()->isVisibleTo(allHidden.get()));

    EffectInfo bare = fish();
    bare.options.clear();
    const auto plain = makePage(bare);
    ASSERT_NE(plain->noOptionsBox(), nullptr);
    EXPECT_EQ(plain->resetButton(), nullptr);
    QStringList texts;
    for (const QLabel* label : plain->noOptionsBox()->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("No options. This one just works."));
}

TEST_F(EffectPageTest, TheCameraCardShowsOnlyOnTheQuicksilverPageWithTheCameraEnvironment) {
    struct Case {
        const char* what;
        EffectInfo effect;
        platform::Dictionary values;
        bool card;
    };
    const std::vector<Case> cases = {
        {"camera stored", quicksilver(), {{"mercuryEnv", "camera"}}, true},
        {"absent: the default is camera", quicksilver(), {}, true},
        {"another environment", quicksilver(), {{"mercuryEnv", "studio"}}, false},
        {"another effect", fish(), {{"mercuryEnv", "camera"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store(c.values);
        const auto page = makePage(c.effect);
        const bool shown = page->cameraCard() && page->cameraCard()->isVisibleTo(page.get());
        EXPECT_EQ(shown, c.card);
    }

    store({{"mercuryEnv", "studio"}});
    const auto page = makePage(quicksilver());
    model.setText("mercuryEnv", "camera");  // the user picks the camera: the card comes at once
    ASSERT_NE(page->cameraCard(), nullptr);
    EXPECT_TRUE(page->cameraCard()->isVisibleTo(page.get()));
    // Between the option boxes and the reset row.
    page->resize(760, 1400);
    page->grab();
    const int cardY = page->cameraCard()->mapTo(page.get(), QPoint()).y();
    EXPECT_GT(cardY, page->groups().back().box->mapTo(page.get(), QPoint()).y());
    EXPECT_LT(cardY, page->resetButton()->mapTo(page.get(), QPoint()).y());
}

TEST_F(EffectPageTest, TheHeaderIsActiveOnlyForTheChosenEffectAndUseChoosesIt) {
    chooseOurs();
    store({});
    const auto page = makePage(fish());
    EXPECT_FALSE(page->header()->isActive());  // no "effect": shuffle
    page->header()->useButton()->click();
    EXPECT_EQ(model.active(), fish().id);
    EXPECT_TRUE(page->header()->isActive());
    EXPECT_TRUE(page->header()->startButton()->isVisibleTo(page->header()));
    page->header()->startButton()->click();
    page->header()->previewButton()->click();
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "preview"}));
}

// Settings holding a 1 MB message and a 1 MB font family, as a paste or an outside writer leaves
// them: the page builds, shows and paints in one turn of the event loop with the message cut to what
// a row shows and the font menu at its default; neither that nor a reload writes, so the file keeps
// both whole.
TEST_F(EffectPageTest, HugeStoredTextsShowBoundedAndStayWholeInTheFile) {
    EffectInfo sign;
    sign.id = "com.norvaworks.savers.effect.fixture-sign";
    sign.name = "Sign";
    sign.icon = "fish";
    sign.options = {option("signMessage", EffectOption::Kind::text("Hello", 1), "Text"),
                    option("signNotes", EffectOption::Kind::text("", 3), "Text"),
                    option("signFont", EffectOption::Kind::font("Sans", "signMessage"), "Text")};
    const std::string huge(1 << 20, 'w');
    store({{"signMessage", huge}, {"signNotes", huge}, {"signFont", huge}, {"mercuryMergeV3", true}});
    const std::string before = settingsBytes();

    const auto page = makePage(sign);
    page->setAutoFillBackground(true);
    page->resize(760, 900);
    page->show();
    QCoreApplication::processEvents();
    const QImage picture = page->grab().toImage();
    EXPECT_EQ(picture.width(), 760);  // the long sample line is clipped, not widening the page
    const std::string folder = platform::Paths::join(testsupport::buildDir(), "test-pictures");
    platform::Files::createFolders(folder);
    EXPECT_TRUE(picture.save(QString::fromStdString(platform::Paths::join(folder, "effect-page-long-texts.png"))));

    const std::vector<OptionRow*>& rows = page->groups().at(0).rows;
    ASSERT_EQ(rows.size(), 3u);
    const QString shown(static_cast<int>(OptionFormat::kShownTextLength), 'w');
    EXPECT_EQ(rows[0]->lineField()->text(), shown);
    EXPECT_EQ(rows[1]->linesField()->toPlainText(), shown);
    QComboBox* fonts = rows[2]->fontMenu();
    EXPECT_EQ(fonts->currentData().toString(), "Sans");
    for (int i = 0; i < fonts->count(); ++i)
        EXPECT_LE(static_cast<std::size_t>(fonts->itemText(i).size()), OptionFormat::kFamilyMaxLength);
    EXPECT_EQ(rows[2]->fontSample()->text(), shown);

    model.reload();
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_EQ(NorvaSettingsFile::read().at("signMessage"), platform::Value(huge));
}

TEST_F(EffectPageTest, PictureOfAnEffectPage) {
    chooseOther("Aurora");
    store({{"fishStyle", "glass"}, {"fishSpeed", 72.0}});
    const auto page = makePage(fish());
    page->setAutoFillBackground(true);
    page->resize(760, page->sizeHint().height());
    const QImage picture = page->grab().toImage();
    const std::string folder = platform::Paths::join(testsupport::buildDir(), "test-pictures");
    platform::Files::createFolders(folder);
    ASSERT_TRUE(picture.save(QString::fromStdString(platform::Paths::join(folder, "effect-page.png"))));
}
