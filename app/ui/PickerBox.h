#pragma once
// A pop-up picker (a combo box) whose open list is as wide as its longest entry: a box narrower
// than its entries still shows each of them whole once opened, never cut short with an ellipsis.
// The list is never narrower than the box.
#include <QComboBox>

namespace ui {

class PickerBox : public QComboBox {
    Q_OBJECT
public:
    explicit PickerBox(QWidget* parent = nullptr);

    void showPopup() override;
};

}  // namespace ui
