#pragma once
// A small capsule showing a value as text, verbatim: digits of equal width in the secondary colour,
// 7 pixels left and right and 1 above and below, on a faint capsule fill. Sliders' value read-outs.
#include <QLabel>

namespace ui {

class ValuePill : public QLabel {
    Q_OBJECT
public:
    explicit ValuePill(const QString& text = {}, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
