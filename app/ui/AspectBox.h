#pragma once
// Holds one child at a fixed width-to-height ratio: as wide as offered, the height following
// (height-for-width), and the child fitted and centred when the box is given another shape.
#include <QWidget>

namespace ui {

class AspectBox : public QWidget {
    Q_OBJECT
public:
    // Takes `child` (may be null: set it later).
    AspectBox(double ratio, QWidget* child = nullptr, QWidget* parent = nullptr);

    void setChild(QWidget* child);
    QWidget* child() const { return child_; }
    double ratio() const { return ratio_; }
    // The largest rectangle of the ratio inside `area`, centred.
    static QRect fitted(const QRect& area, double ratio);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    double ratio_;
    QWidget* child_ = nullptr;
};

}  // namespace ui
