#include "app/ui/IconGroupBox.h"

#include "app/ui/IconLabel.h"
#include "app/ui/RoundedPanel.h"

#include <QVBoxLayout>

namespace ui {

IconGroupBox::IconGroupBox(std::string symbol, const QString& title, QWidget* parent)
    : QWidget(parent), title_(new IconLabel(std::move(symbol), title, this)) {
    title_->setTextStyle(TextStyle::headline);
    auto* panel = new RoundedPanel(8, kPanelFill, PanelBorder{ColorRole::secondary, 0.2, 1},
                                   this);
    content_ = new QVBoxLayout(panel);
    content_->setContentsMargins(10, 10, 10, 10);
    content_->setSpacing(8);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(title_);
    column->addWidget(panel);
}

}  // namespace ui
