// The settings column's scroll offset while the page shown in it changes in place.
#include "app/settings/views/GeneralPage.h"
#include "app/settings/views/ScreenSaverBox.h"
#include "app/settings/views/SettingsView.h"

#include "app/foundation/SettingsModel.h"
#include "app/system/views/SaverChoiceView.h"
#include "shared/SharedFolder.h"
#include "tests/app_system/SaverChoiceFixture.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/WidgetSettle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>

namespace {

class SettingsScrollTest : public choicetests::SaverChoiceFixture {
protected:
    SettingsScrollTest() {
        testsupport::writeFile(SharedFolder::settingsFile(), "{}");
        model.refreshValues();
        model.setSelection("general");
    }

    // A click as the pointer gives it: the button takes the focus, then acts.
    static void click(QWidget& within, const QString& title) {
        for (QPushButton* button : within.findChildren<QPushButton*>()) {
            if (button->text() != title || !button->isVisible()) continue;
            button->setFocus(Qt::MouseFocusReason);
            button->click();
            return;
        }
        ADD_FAILURE() << "no button " << title.toStdString();
    }

    SettingsModel model;
};

}  // namespace

// The General page's screen-saver box grows below its header while the user looks at it (the guide
// comes in, or a switch succeeds and the status and buttons change): the header stays where it is
// under the pointer, also when the clicked button is hidden and the focus moves on to a control
// further down the page.
TEST_F(SettingsScrollTest, TheGeneralPageKeepsItsOffsetWhenItsScreenSaverBoxChanges) {
    struct Case {
        const char* what;
        std::function<void(SaverChoiceView&)> act;
    };
    const Case cases[] = {
        {"revealing the guide", [](SaverChoiceView& choice) { click(choice, "How do I pick it in System Settings?"); }},
        {"a switch's success",
         [this](SaverChoiceView& choice) {
             click(choice, "Use Lumora");
             finishSwitches();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chooseDefault();
        SettingsView view(model, {[] {}, [](std::optional<std::string>) {}, {}});
        view.resize(900, 640);
        ASSERT_TRUE(testsupport::showAndSettle(view));
        view.activateWindow();
        ASSERT_TRUE(testsupport::waitUntil([&] { return QApplication::activeWindow() == &view; }));
        auto* page = qobject_cast<GeneralPage*>(view.page());
        ASSERT_NE(page, nullptr);
        ScreenSaverBox* box = page->screenSaver();
        QWidget* viewport = view.detail()->viewport();
        auto headerY = [&] { return box->mapTo(viewport, QPoint(0, 0)).y(); };

        // The box's header low in the column, the controls under the box out of sight.
        QScrollBar* bar = view.detail()->verticalScrollBar();
        bar->setValue(bar->value() + headerY() - viewport->height() * 3 / 5);
        ASSERT_TRUE(testsupport::showAndSettle(view));
        const int before = headerY();
        const int heightBefore = box->height();
        ASSERT_GT(bar->value(), 0);

        c.act(*box->saverChoice());
        ASSERT_TRUE(testsupport::showAndSettle(view));
        EXPECT_NE(box->height(), heightBefore) << "the box changed";
        EXPECT_EQ(headerY(), before);
    }
}

// Moving the focus with Tab still brings the newly focused control into view.
TEST_F(SettingsScrollTest, TabStillScrollsTheNextControlIntoView) {
    SettingsView view(model, {[] {}, [](std::optional<std::string>) {}, {}});
    view.resize(900, 640);
    ASSERT_TRUE(testsupport::showAndSettle(view));
    view.activateWindow();
    ASSERT_TRUE(testsupport::waitUntil([&] { return QApplication::activeWindow() == &view; }));
    QWidget* viewport = view.detail()->viewport();
    QPushButton* setup = nullptr;
    for (QPushButton* button : view.page()->findChildren<QPushButton*>())
        if (button->text() == "Run Setup Again…") setup = button;
    ASSERT_NE(setup, nullptr);
    ASSERT_EQ(view.detail()->verticalScrollBar()->value(), 0);
    setup->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), setup);

    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(setup, &tab);
    QWidget* next = QApplication::focusWidget();
    ASSERT_NE(next, setup);
    EXPECT_TRUE(viewport->rect().contains(QRect(next->mapTo(viewport, QPoint(0, 0)), next->size())));
}
