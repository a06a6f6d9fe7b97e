#pragma once
// A 1-pixel rounded outline laid over a picture (a thumbnail, a hero): drawn inside the widget's
// rectangle in the primary colour at an opacity, and transparent for the mouse.
#include <QWidget>

namespace ui {

class RoundedOutline : public QWidget {
public:
    RoundedOutline(double cornerRadius, double opacity, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double radius_;
    double opacity_;
};

}  // namespace ui
