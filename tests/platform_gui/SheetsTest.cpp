#include "platform/gui/Sheets.h"

#include "tests/platform_gui/QtPrinters.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>

using platform::Sheets::begin;
using platform::Sheets::end;
using platform::Sheets::parentOf;

TEST(Windows, TitledWindowHasATitleAFixedContentSizeAndNoButtons) {
    auto window = platform::Windows::makeTitledWindow("Lumora", {340, 130});
    EXPECT_TRUE(window->isWindow());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString("Lumora"));
    EXPECT_EQ(window->size(), QSize(340, 130));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowTitleHint);
    EXPECT_FALSE(window->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
}

TEST(Sheets, ASheetIsModalToItsParentWindowUntilItEnds) {
    QWidget parent;
    parent.setGeometry(100, 100, 800, 600);
    QWidget* inner = new QWidget(&parent);
    parent.show();
    auto sheet = platform::Windows::makeTitledWindow("Sheet", {340, 130});

    begin(sheet.get(), inner);  // any view of the parent window will do
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(parentOf(sheet.get()), &parent);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->windowHandle()->transientParent(), parent.windowHandle());
    EXPECT_EQ(sheet->x() + sheet->width() / 2, parent.geometry().center().x());

    end(sheet.get());
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(parentOf(sheet.get()), nullptr);
    EXPECT_EQ(sheet->windowModality(), Qt::NonModal);

    begin(sheet.get(), &parent);  // the same window can be shown again
    EXPECT_EQ(parentOf(sheet.get()), &parent);
    end(sheet.get());
}

TEST(Sheets, AWindowWithoutAParentIsShownPlainlyAndEndingClosesIt) {
    auto window = platform::Windows::makeTitledWindow("Alone", {100, 50});
    begin(window.get(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(parentOf(window.get()), nullptr);
    end(window.get());
    EXPECT_FALSE(window->isVisible());
}
