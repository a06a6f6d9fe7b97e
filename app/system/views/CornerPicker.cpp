#include "app/system/views/CornerPicker.h"

#include "app/system/views/StartSettingsEntries.h"
#include "app/ui/IconLabel.h"
#include "app/ui/PickerBox.h"
#include "platform/symbols/Symbols.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int kPickerWidth = 190;

bool isLeft(HotCorner corner) { return corner == HotCorner::tl || corner == HotCorner::bl; }

}  // namespace

CornerPicker::CornerPicker(GlobalStartModel* model, HotCorner corner, QWidget* parent)
    : QWidget(parent), model_(model), corner_(corner), picker_(new ui::PickerBox(this)),
      managedNote_(new ui::IconLabel("lock.fill", "Set by your administrator", this)) {
    setObjectName(QString::fromStdString("corner-" + HotCornerInfo::id(corner)));
    const Qt::Alignment side = isLeft(corner) ? Qt::AlignLeft : Qt::AlignRight;

    auto* title = new QLabel(QString::fromStdString(HotCornerInfo::title(corner)), this);
    ui::setTextStyle(title, ui::TextStyle::caption);  // the small caption of corner titles
    ui::setTextColor(title, ui::ColorRole::secondary);
    picker_->setFixedWidth(kPickerWidth);
    managedNote_->setTextStyle(ui::TextStyle::caption);
    managedNote_->setColor(ui::ColorRole::orange);
    managedNote_->setMinimumWidth(kPickerWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    column->addWidget(title, 0, side);
    column->addWidget(picker_, 0, side);
    column->addWidget(managedNote_, 0, side);

    connect(picker_, &QComboBox::activated, this, &CornerPicker::picked);
    showModel();
}

std::int64_t CornerPicker::currentAction() const {
    const auto shown = model_->corners().find(corner_);
    return shown != model_->corners().end() ? shown->second : HotCorners::none;
}

void CornerPicker::showModel() {
    const std::int64_t current = currentAction();
    const bool managed = model_->cornersManaged().contains(corner_);

    const QSignalBlocker blocker(picker_);
    picker_->clear();
    for (const auto& entry : StartSettingsEntries::cornerEntries(current)) {
        picker_->addItem(platform::Symbols::icon(entry.symbol), QString::fromStdString(entry.text),
                         QVariant::fromValue<qlonglong>(entry.action));
    }
    picker_->setCurrentIndex(picker_->findData(QVariant::fromValue<qlonglong>(current)));
    picker_->setEnabled(!managed && !model_->applying());
    managedNote_->setVisible(managed);
}

void CornerPicker::picked(int index) {
    const std::int64_t action = picker_->itemData(index).toLongLong();
    if (action != currentAction()) model_->setCorner(corner_, action);
}
