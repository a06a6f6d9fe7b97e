#pragma once
// An on/off switch with its label on the left and the switch drawn at the right end. Checkable:
// setChecked() changes the state without a click; clicked(bool) is emitted only for a user's click
// or key press. A label too long for the width is elided at its end, and then the whole label is
// the switch's tooltip (a labelled switch owns its tooltip).
#include <QAbstractButton>

namespace ui {

class Switch : public QAbstractButton {
    Q_OBJECT
public:
    explicit Switch(const QString& label = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The label as drawn at the current width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QRect textArea() const;
    void updateToolTip();
};

}  // namespace ui
