#include "app/settings/views/Footnote.h"

#include "app/foundation/Catalog.h"
#include "app/ui/IconLabel.h"

#include <QVBoxLayout>

QString Footnote::text() {
    return QString::fromStdString("Changes apply the next time the screen saver starts. Pick " + Catalog::productName +
                                  " in System Settings \u2192 Screen Saver.");
}

Footnote::Footnote(QWidget* parent) : QWidget(parent) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 4, 0, 0);
    auto* label = new ui::IconLabel("info.circle", text(), this);
    label->setTextStyle(ui::TextStyle::caption);
    label->setColor(ui::ColorRole::secondary);
    stack->addWidget(label);
}
