#pragma once
// A rounded rectangle behind its children: filled with a colour role at an opacity, optionally
// outlined. Children are laid out by the panel's own layout, inset by its contents margins.
#include "app/ui/Palette.h"

#include <QWidget>

#include <optional>

namespace ui {

struct PanelFill {
    ColorRole role = ColorRole::primary;
    double opacity = 0.05;
};

struct PanelBorder {
    ColorRole role = ColorRole::secondary;
    double opacity = 0.3;
    double width = 1.0;
};

class RoundedPanel : public QWidget {
    Q_OBJECT
public:
    explicit RoundedPanel(double cornerRadius, PanelFill fill = {}, std::optional<PanelBorder> border = {},
                          QWidget* parent = nullptr);

    double cornerRadius() const { return radius_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double radius_;
    PanelFill fill_;
    std::optional<PanelBorder> border_;
};

}  // namespace ui
