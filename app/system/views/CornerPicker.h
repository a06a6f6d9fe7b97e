#pragma once
// One corner of the hot-corner drawing: the corner's title, its action picker (190 wide; its open
// list as wide as its longest entry) and, for a corner an administrator forces, the note "Set by
// your administrator". Left corners align leading, right corners trailing. Only a user's pick of
// another action writes (through the model).
#include "app/system/GlobalStartModel.h"

#include <QWidget>

class QComboBox;
namespace ui {
class IconLabel;
}

class CornerPicker : public QWidget {
    Q_OBJECT
public:
    CornerPicker(GlobalStartModel* model, HotCorner corner, QWidget* parent = nullptr);

    // Shows the model's values; writes nothing.
    void showModel();

    QComboBox* picker() const { return picker_; }

private:
    std::int64_t currentAction() const;
    void picked(int index);

    GlobalStartModel* model_;
    HotCorner corner_;
    QComboBox* picker_;
    ui::IconLabel* managedNote_;
};
