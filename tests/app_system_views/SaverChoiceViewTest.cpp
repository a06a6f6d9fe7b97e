#include "app/system/views/PickGuide.h"
#include "app/system/views/SaverChoiceView.h"

#include "app/ui/Palette.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/gui/AppState.h"
#include "tests/app_system/SaverChoiceFixture.h"

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The texts a user sees: every visible label and button, top to bottom.
std::vector<std::string> visibleTexts(QWidget& root) {
    root.grab();  // lays the parts out where they are shown
    std::vector<std::pair<int, std::string>> found;
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&root)) continue;
        QString text;
        if (auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
        if (auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
        if (!text.isEmpty()) found.emplace_back(widget->mapTo(&root, QPoint(0, 0)).y(), text.toStdString());
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> texts;
    for (auto& [y, text] : found) texts.push_back(std::move(text));
    return texts;
}

QPushButton* buttonTitled(const QWidget& root, const QString& title) {
    for (QPushButton* button : root.findChildren<QPushButton*>())
        if (button->text() == title) return button;
    return nullptr;
}

const std::string kNotYet = "Lumora isn't your screen saver yet.";
const std::string kUse = "Use Lumora";
const std::string kOpen = "Open Screen Saver Settings\u2026";
const std::string kLink = "How do I pick it in System Settings?";
const std::string kSwitching = "Switching\u2026 (the desktop picture may blink)";
const std::string kFailure = "macOS didn't take the change. Pick Lumora once in System Settings:";

class SaverChoiceViewTest : public choicetests::SaverChoiceFixture {
protected:
    // The view laid out at a usual width, as on screen.
    std::unique_ptr<SaverChoiceView> makeView() {
        auto view = std::make_unique<SaverChoiceView>();
        view->resize(520, view->heightForWidth(520) > 0 ? view->heightForWidth(520) : 400);
        return view;
    }
    static std::vector<std::string> guideTexts() {
        std::vector<std::string> texts;
        for (const QString& text : PickGuide::stepTexts()) texts.push_back(text.toStdString());
        return texts;
    }
    static std::vector<std::string> with(std::vector<std::string> texts, const std::vector<std::string>& more) {
        texts.insert(texts.end(), more.begin(), more.end());
        return texts;
    }
};

}  // namespace

TEST_F(SaverChoiceViewTest, StatusLineAndSwitchButtonFollowTheChoice) {
    struct Case {
        const char* what;
        std::function<void()> choose;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"the default", [&] { chooseDefault(); }, {kNotYet, kUse, kOpen, kLink}},
        {"a stale entry", [&] { choose(testsupport::saverChoice("file:///Library/Screen%20Savers/Norva%20Savers.saver")); },
         {kNotYet, kUse, kOpen, kLink}},
        {"an unreadable store", [&] { testsupport::writeFile(Installer::wallpaperStore(), "garbage"); },
         {kNotYet, kUse, kOpen, kLink}},
        {"another saver",
         [&] { chooseOther("Aurora"); },
         {"Your screen saver is \u201c" "Aurora\u201d right now. Lumora leaves it alone unless you switch.",
          "Use Lumora Instead", kOpen, kLink}},
        {"ours", [&] { chooseOurs(); }, {"Lumora is your screen saver"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.choose();
        const auto view = makeView();
        EXPECT_EQ(visibleTexts(*view), c.shown);
    }
}

TEST_F(SaverChoiceViewTest, TheGuideShowsWhileNotOursAndAskedForOrFailed) {
    chooseOther("Aurora");
    const auto view = makeView();
    const std::string other = "Your screen saver is \u201c" "Aurora\u201d right now. Lumora leaves it alone unless you switch.";

    buttonTitled(*view, QString::fromStdString(kLink))->click();
    EXPECT_TRUE(view->model().showGuide());
    EXPECT_EQ(visibleTexts(*view), with({other, "Use Lumora Instead", kOpen}, guideTexts()));

    view->model().setShowGuide(false);
    view->model().use(false);  // the other saver stays: the switch fails
    EXPECT_EQ(visibleTexts(*view), with({other, "Use Lumora Instead", kOpen, kSwitching}, {kLink}));
    finishSwitches();
    view->model().setShowGuide(false);  // failed alone still shows the guide, with the failure line
    EXPECT_EQ(visibleTexts(*view), with({other, "Use Lumora Instead", kOpen, kFailure}, guideTexts()));

    chooseOurs();
    view->model().refresh();
    EXPECT_EQ(visibleTexts(*view), std::vector<std::string>{"Lumora is your screen saver"});
}

TEST_F(SaverChoiceViewTest, AModelMadeWithTheGuideVariableShowsTheGuideFromTheStart) {
    platform::Env::ScopedOverride variable(SaverChoiceModel::showGuideVariable, "");
    const auto view = makeView();
    EXPECT_EQ(visibleTexts(*view), with({kNotYet, kUse, kOpen}, guideTexts()));
}

TEST_F(SaverChoiceViewTest, TheSwitchButtonIsDisabledWhileSwitchingAndTheOthersStayUsable) {
    const auto view = makeView();
    QPushButton* use = buttonTitled(*view, QString::fromStdString(kUse));
    ASSERT_NE(use, nullptr);
    use->click();
    EXPECT_FALSE(use->isEnabled());
    EXPECT_TRUE(buttonTitled(*view, QString::fromStdString(kOpen))->isEnabled());
    EXPECT_TRUE(buttonTitled(*view, QString::fromStdString(kLink))->isEnabled());

    finishSwitches();
    EXPECT_EQ(visibleTexts(*view), std::vector<std::string>{"Lumora is your screen saver"});
    EXPECT_EQ(Installer::currentSelection(), Installer::Selection::ours());
}

TEST_F(SaverChoiceViewTest, InsteadReplacesTheOtherSaver) {
    chooseOther("Aurora");
    const auto view = makeView();
    buttonTitled(*view, "Use Lumora Instead")->click();
    finishSwitches();
    EXPECT_EQ(view->model().selection(), Installer::Selection::ours());
    EXPECT_FALSE(view->model().failed());
}

TEST_F(SaverChoiceViewTest, ShowingStartsTheRefreshAndHidingStopsIt) {
    const auto view = makeView();
    view->show();
    chooseOther("Aurora");
    clock.advance(SaverChoiceModel::refreshInterval);
    EXPECT_EQ(view->model().selection(), Installer::Selection::other("Aurora"));

    view->hide();
    chooseOurs();
    clock.advance(10);
    emit platform::AppState::shared().becameActive();
    EXPECT_EQ(view->model().selection(), Installer::Selection::other("Aurora"));

    view->show();  // shown again: refreshed at once, the remembered guide state still applies
    EXPECT_EQ(view->model().selection(), Installer::Selection::ours());
}

TEST_F(SaverChoiceViewTest, PictureOfTheChoiceWithTheGuide) {
    chooseOther("Aurora");
    platform::Env::ScopedOverride variable(SaverChoiceModel::showGuideVariable, "");
    SaverChoiceView view;
    view.setAutoFillBackground(true);
    view.resize(512, view.sizeHint().height());
    view.resize(512, view.heightForWidth(512) > 0 ? view.heightForWidth(512) : view.sizeHint().height());
    QImage picture = view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const std::string folder = platform::Paths::join(testsupport::buildDir(), "test-pictures");
    platform::Files::createFolders(folder);
    ASSERT_TRUE(picture.save(QString::fromStdString(platform::Paths::join(folder, "saver-choice-guide.png"))));

    // The highlighted tile: the accent outline around a purple-to-orange fill.
    const PickGuide* guide = view.findChild<PickGuide*>();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(guide->isVisibleTo(&view));
    const QRectF tile = guide->productTileRect().translated(guide->mapTo(&view, QPoint(0, 0)));
    const qreal scale = picture.devicePixelRatio();
    auto at = [&](QPointF point) { return picture.pixelColor((point * scale).toPoint()); };
    auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
    };
    auto outlined = [&](QPointF edge) {  // the 2-pixel line straddles the edge
        for (double offset : {-1.0, -0.5, 0.0, 0.5})
            if (near(at(edge + QPointF(0, offset)), ui::color(ui::ColorRole::accent))) return true;
        return false;
    };
    EXPECT_TRUE(outlined(QPointF(tile.center().x(), tile.top())));
    EXPECT_TRUE(outlined(QPointF(tile.center().x(), tile.bottom())));
    EXPECT_TRUE(near(at(tile.topLeft() + QPointF(4, 4)), ui::color(ui::ColorRole::purple)))
        << at(tile.topLeft() + QPointF(4, 4)).name().toStdString();
    EXPECT_TRUE(near(at(tile.bottomRight() - QPointF(4, 4)), ui::color(ui::ColorRole::orange)))
        << at(tile.bottomRight() - QPointF(4, 4)).name().toStdString();
    // A plain tile beside it is neither.
    const QPointF plain = tile.center() - QPointF(tile.width() + 4, 0);
    EXPECT_FALSE(near(at(plain), ui::color(ui::ColorRole::accent)));
    EXPECT_FALSE(near(at(plain), ui::color(ui::ColorRole::purple)));
}

TEST(PickGuideTest, HoldsNoControlAndWrapsItsStepsBesideTheMiniature) {
    PickGuide guide;
    EXPECT_THAT(guide.findChildren<QAbstractButton*>(), IsEmpty());
    for (const QWidget* child : guide.findChildren<QWidget*>()) EXPECT_EQ(child->focusPolicy(), Qt::NoFocus);
    EXPECT_THAT(PickGuide::stepTexts(),
                ElementsAre("Click Open Screen Saver Settings\u2026",
                            "Scroll past the Aerials (Landscape, Cityscape\u2026) to the other screen savers",
                            "Click the Lumora tile", "Come back here: this turns green by itself"));

    guide.resize(420, guide.heightForWidth(420));
    EXPECT_GT(guide.heightForWidth(330), guide.heightForWidth(600)) << "the steps wrap and grow in height";
    guide.resize(330, guide.heightForWidth(330));
    guide.grab();  // lays out
    const QRectF tile = guide.productTileRect();
    EXPECT_NEAR(tile.width(), 43.5, 0.01);
    EXPECT_NEAR(tile.height(), 22, 0.01);
    EXPECT_NEAR(tile.right(), guide.width() - 10 - 7 - 43.5 - 4, 0.6) << "the third of four tiles";
}
