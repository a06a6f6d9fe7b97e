#pragma once
// A button that reads as a link: its text alone, in the accent colour, left-aligned with no border
// or padding, and a pointing hand over it. Drawn by the button itself rather than through a style
// sheet.
#include <QPushButton>

namespace ui {

class LinkButton : public QPushButton {
    Q_OBJECT
public:
    explicit LinkButton(const QString& text = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
