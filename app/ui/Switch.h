#pragma once
// An on/off switch with its label on the left and the switch drawn at the right end. Checkable:
// setChecked() changes the state without a click; clicked(bool) is emitted only for a user's click
// or key press.
#include <QAbstractButton>

namespace ui {

class Switch : public QAbstractButton {
    Q_OBJECT
public:
    explicit Switch(const QString& label = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

}  // namespace ui
