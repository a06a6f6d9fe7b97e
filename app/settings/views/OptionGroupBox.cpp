#include "app/settings/views/OptionGroupBox.h"

#include "app/ui/IconLabel.h"
#include "app/ui/RoundedPanel.h"
#include "app/ui/Typography.h"

#include <QLabel>
#include <QVBoxLayout>

OptionGroupBox::OptionGroupBox(std::optional<Title> title, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    if (title) {
        titleText_ = title->text;
        titleSymbol_ = title->symbol;
        if (titleSymbol_.empty()) {
            auto* label = new QLabel(titleText_, this);
            label->setTextFormat(Qt::PlainText);
            ui::setTextStyle(label, ui::TextStyle::headline);
            column->addWidget(label);
        } else {
            auto* label = new ui::IconLabel(titleSymbol_, titleText_, this);
            label->setTextStyle(ui::TextStyle::headline);
            column->addWidget(label);
        }
    }
    auto* panel = new ui::RoundedPanel(8, ui::PanelFill{ui::ColorRole::primary, 0.04},
                                       ui::PanelBorder{ui::ColorRole::secondary, 0.2, 1}, this);
    content_ = new QVBoxLayout(panel);
    content_->setContentsMargins(8, 8, 8, 8);
    content_->setSpacing(0);
    column->addWidget(panel);
}
