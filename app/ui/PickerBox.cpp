#include "app/ui/PickerBox.h"

#include <QAbstractItemView>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace ui {

PickerBox::PickerBox(QWidget* parent) : QComboBox(parent) {}

void PickerBox::showPopup() {
    // The list draws each entry through its delegate, which adds a check or icon column and
    // margins to the text. A pop-up menu's delegate takes the text's size from the rectangle it is
    // given, a list's delegate measures the entry itself; either way it is handed the text's size.
    // Entries change between openings, so the width is worked out at every opening.
    QAbstractItemView* list = view();
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = font();
    option.decorationSize = iconSize();
    int widest = 0;
    for (int row = 0; row < count(); ++row) {
        option.rect = QRect(0, 0, fontMetrics().horizontalAdvance(itemText(row)), fontMetrics().height());
        const QModelIndex entry = list->model()->index(row, modelColumn(), list->rootIndex());
        widest = std::max(widest, list->itemDelegate()->sizeHint(option, entry).width());
    }
    list->setMinimumWidth(widest + 2 * list->frameWidth());
    QComboBox::showPopup();
}

}  // namespace ui
