#include "platform/system/Dialogs.h"

#include "platform/system/QtDialogs.h"
#include "platform/system/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using platform::AlertRequest;
using platform::AlertResponse;
using platform::Dialogs;
using platform::OpenPanelRequest;
using platform::ScriptedDialogs;

namespace {

AlertRequest offer() {
    AlertRequest request;
    request.messageText = "Lumora isn't your screen saver.";
    request.informativeText = "Switch to Lumora?";
    request.buttons = {"Use Lumora", "Not Now"};
    request.showsSuppressionButton = true;
    request.suppressionTitle = "Don’t ask again";
    return request;
}

}  // namespace

TEST(ScriptedDialogs, AnswersInOrderAndRecordsWhatWasShown) {
    ScriptedDialogs scripted;
    scripted.queueAlertAnswer({0, true});
    scripted.queueAlertAnswer({1, false});
    scripted.queueOpenPanelAnswer(std::vector<std::string>{"/pictures/logo.png"});
    {
        Dialogs::ScopedOverride installed(scripted);
        ASSERT_EQ(&Dialogs::shared(), &scripted);
        EXPECT_EQ(Dialogs::shared().runAlert(offer()), (AlertResponse{0, true}));
        EXPECT_EQ(Dialogs::shared().runAlert(offer()), (AlertResponse{1, false}));
        OpenPanelRequest panel;
        panel.message = "Choose a logo.";
        EXPECT_EQ(Dialogs::shared().runOpenPanel(panel), (std::vector<std::string>{"/pictures/logo.png"}));
        EXPECT_EQ(scripted.unansweredCount(), 0u);

        // Asked more than scripted: the alert's last button, the panel cancelled, both counted.
        EXPECT_EQ(Dialogs::shared().runAlert(offer()), (AlertResponse{1, false}));
        EXPECT_EQ(Dialogs::shared().runOpenPanel(panel), std::nullopt);
        EXPECT_EQ(scripted.unansweredCount(), 2u);
    }
    EXPECT_NE(dynamic_cast<platform::QtDialogs*>(&Dialogs::shared()), nullptr);
    ASSERT_EQ(scripted.alertsShown().size(), 3u);
    EXPECT_EQ(scripted.alertsShown()[0], offer());
    ASSERT_EQ(scripted.panelsShown().size(), 2u);
    EXPECT_EQ(scripted.panelsShown()[0].message, "Choose a logo.");
}

TEST(QtDialogs, AlertReportsTheButtonAndTheCheckBox) {
    struct Case {
        std::size_t click;
        bool tick;
    };
    for (const auto& c : {Case{0, true}, Case{1, false}, Case{1, true}}) {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), "Lumora isn't your screen saver.");
            EXPECT_EQ(box->informativeText(), "Switch to Lumora?");
            ASSERT_NE(box->checkBox(), nullptr);
            EXPECT_EQ(box->checkBox()->text(), "Don’t ask again");
            box->checkBox()->setChecked(c.tick);
            const char* title = c.click == 0 ? "Use Lumora" : "Not Now";
            for (auto* button : box->buttons()) {
                if (button->text() == title) button->click();
            }
        });
        platform::QtDialogs dialogs;
        EXPECT_EQ(dialogs.runAlert(offer()), (AlertResponse{c.click, c.tick}));
    }
}

TEST(QtDialogs, AnAlertWithoutButtonsHasOneOK) {
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->buttons()[0]->text(), "OK");
        EXPECT_EQ(box->checkBox(), nullptr);
        box->buttons()[0]->click();
    });
    AlertRequest request;
    request.style = AlertRequest::Style::Warning;
    request.messageText = "That image couldn't be read.";
    platform::QtDialogs dialogs;
    EXPECT_EQ(dialogs.runAlert(request), (AlertResponse{0, false}));
}

TEST(Dialogs, CheckboxesReportTheirStatesAndKeepTheirOpeningStateWhenNotAnswered) {
    AlertRequest request;
    request.messageText = "Uninstall Lumora?";
    request.buttons = {"Uninstall", "Cancel"};
    request.checkboxes = {{"Also delete my settings", true}, {"Move Lumora.app to the Trash", true}};
    request.firstButtonDestructive = true;

    ScriptedDialogs scripted;
    scripted.queueAlertAnswer({0, false, {false}});
    EXPECT_EQ(scripted.runAlert(request), (AlertResponse{0, false, {false, true}}));
    EXPECT_EQ(scripted.runAlert(request), (AlertResponse{1, false, {true, true}}));  // unanswered

    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        const auto checkboxes = box->findChildren<QCheckBox*>();
        ASSERT_EQ(checkboxes.size(), 2);
        EXPECT_EQ(checkboxes[0]->text(), "Also delete my settings");
        EXPECT_TRUE(checkboxes[0]->isChecked());
        EXPECT_TRUE(checkboxes[1]->isChecked());
        checkboxes[1]->setChecked(false);
        for (auto* button : box->buttons()) {
            if (button->text() == "Uninstall") {
                EXPECT_EQ(box->buttonRole(button), QMessageBox::DestructiveRole);
                button->click();
            }
        }
    });
    platform::QtDialogs dialogs;
    EXPECT_EQ(dialogs.runAlert(request), (AlertResponse{0, false, {true, false}}));
}
