#pragma once
// The bordered prominent button: its text (and icon) in white on a rounded fill of the accent
// colour, a darker fill while pressed, 12 pixels of padding left and right and 4 above and below.
// Drawn by the button itself rather than through a style sheet, which would put the whole widget
// style machinery behind every window that shows one.
#include <QPushButton>

namespace ui {

class ProminentButton : public QPushButton {
    Q_OBJECT
public:
    ProminentButton(const QString& text, double cornerRadius, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The icon, the gap and the text side by side, without the padding.
    QSize contentSize() const;

    double cornerRadius_;
};

}  // namespace ui
