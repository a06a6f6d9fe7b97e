#pragma once
// A small capsule showing a value as text, verbatim: digits of equal width in the secondary colour,
// 7 pixels left and right and 1 above and below, on a faint capsule fill. Sliders' value read-outs.
// Given its widest text, the pill keeps the size of that text whatever it shows, so a value that
// changes while a slider moves repaints the pill alone and lays nothing out again.
#include <QLabel>

namespace ui {

class ValuePill : public QLabel {
    Q_OBJECT
public:
    explicit ValuePill(const QString& text = {}, QWidget* parent = nullptr);

    // Fixes the pill's size to that of `text`, the widest it will show.
    void fitWidestText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
