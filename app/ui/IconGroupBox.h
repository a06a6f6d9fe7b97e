#pragma once
// A titled group: a symbol and a title in the headline style above a rounded panel that holds the
// group's content.
#include "app/ui/RoundedPanel.h"

#include <QWidget>

#include <string>

class QVBoxLayout;

namespace ui {

class IconLabel;

class IconGroupBox : public QWidget {
    Q_OBJECT
public:
    IconGroupBox(std::string symbol, const QString& title, QWidget* parent = nullptr);

    // The fill of the panel under the group's content: what a child that paints its own ground
    // paints where it leaves the panel showing.
    static constexpr PanelFill kPanelFill{ColorRole::primary, 0.04};

    IconLabel* titleLabel() const { return title_; }
    // Where the group's content goes (inside the panel, 10 pixels from its edges, 8 apart).
    QVBoxLayout* contentLayout() const { return content_; }

private:
    IconLabel* title_;
    QVBoxLayout* content_;
};

}  // namespace ui
