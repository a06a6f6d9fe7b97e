// The host's configure sheet: its layout, that it is made once, and its two buttons.
#include "saver/host/ConfigureSheet.h"
#include "saver/host/NorvaSaverView.h"

#include "platform/core/Log.h"
#include "platform/gui/Sheets.h"
#include "platform/gui/Workspace.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QWidget>

// Delivers a key press to the shortcut system as a real key press would (the helper the Qt test
// library uses too).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* object, ulong timestamp, int key,
                                               Qt::KeyboardModifiers modifiers, const QString& text,
                                               bool autorepeat, ushort count);

namespace {

QPushButton* button(QWidget* sheet, const QString& title) {
    for (QPushButton* candidate : sheet->findChildren<QPushButton*>())
        if (candidate->text() == title) return candidate;
    return nullptr;
}

// A host's configure sheet, begun on a shown parent window.
struct SheetOnParent {
    NorvaSaverView host{QRectF(0, 0, 400, 300), false};
    QWidget parent;
    QWidget* sheet = nullptr;

    SheetOnParent() {
        parent.resize(600, 400);
        parent.show();
        sheet = host.configureSheet();
        platform::Sheets::begin(sheet, &parent);
    }
};

TEST(NorvaSaverViewSheet, EveryHostHasOneSheetLaidOutAsDesigned) {
    testsupport::ScratchEnvironment scratch;
    for (bool preview : {false, true}) {
        NorvaSaverView host(QRectF(0, 0, 400, 300), preview);
        EXPECT_TRUE(host.hasConfigureSheet());
        QWidget* sheet = host.configureSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(host.configureSheet(), sheet);
        EXPECT_TRUE(sheet->isWindow());
        EXPECT_EQ(sheet->size(), QSize(340, 130));

        const auto labels = sheet->findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels[0]->text(), "Choose your screen saver and its options in the Lumora settings window.");
        EXPECT_TRUE(labels[0]->wordWrap());
        EXPECT_EQ(labels[0]->geometry(), QRect(20, 20, 300, 48));  // y 62 from the bottom

        QPushButton* open = button(sheet, QString::fromUtf8("Open Lumora Settings\u2026"));
        QPushButton* close = button(sheet, "Close");
        ASSERT_TRUE(open && close);
        EXPECT_EQ(open->geometry(), QRect(20, 86, 210, 30));
        EXPECT_EQ(close->geometry(), QRect(240, 86, 80, 30));
        EXPECT_EQ(close->shortcut(), QKeySequence(Qt::Key_Escape));
        // Label, then the two buttons, in this order.
        const QObjectList children = sheet->children();
        EXPECT_LT(children.indexOf(labels[0]), children.indexOf(open));
        EXPECT_LT(children.indexOf(open), children.indexOf(close));
    }
}

TEST(NorvaSaverViewSheet, OpeningTheSettingsLogsTheAnswerAndEndsTheSheetEitherWay) {
    testsupport::ScratchEnvironment scratch;
    for (bool accepted : {true, false}) {
        std::vector<QUrl> opened;
        platform::Workspace::ScopedOpener opener([&](const QUrl& url) {
            opened.push_back(url);
            return accepted;
        });
        platform::LogCapture log;
        SheetOnParent shown;
        QWidget* sheet = shown.sheet;
        ASSERT_EQ(platform::Sheets::parentOf(sheet), &shown.parent);

        button(sheet, QString::fromUtf8("Open Lumora Settings\u2026"))->click();
        EXPECT_EQ(opened, std::vector<QUrl>{QUrl("norvasavers://settings")});
        EXPECT_TRUE(log.contains(accepted ? "open settings window -> true" : "open settings window -> false"));
        EXPECT_FALSE(sheet->isVisible());
        EXPECT_EQ(platform::Sheets::parentOf(sheet), nullptr);
    }
}

TEST(NorvaSaverViewSheet, EscapeEndsTheSheetThroughTheCloseButton) {
    testsupport::ScratchEnvironment scratch;
    SheetOnParent shown;
    QWidget* sheet = shown.sheet;
    QApplication::setActiveWindow(sheet);
    int closeClicks = 0;
    QObject::connect(button(sheet, "Close"), &QPushButton::clicked, [&] { ++closeClicks; });

    EXPECT_TRUE(qt_sendShortcutOverrideEvent(sheet, 0, Qt::Key_Escape, Qt::NoModifier, QString(), false, 1));
    QElapsedTimer waited;  // a button answers its shortcut with an animated click
    waited.start();
    while (closeClicks == 0 && waited.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(closeClicks, 1);
    EXPECT_FALSE(sheet->isVisible());
}

TEST(NorvaSaverViewSheet, CloseOnASheetShownOnItsOwnClosesTheWindow) {
    testsupport::ScratchEnvironment scratch;
    NorvaSaverView host(QRectF(0, 0, 400, 300), false);
    QWidget* sheet = host.configureSheet();
    sheet->show();
    button(sheet, "Close")->click();
    EXPECT_FALSE(sheet->isVisible());
}

}  // namespace
