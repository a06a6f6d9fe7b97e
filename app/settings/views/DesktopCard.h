#pragma once
// A selectable card: a picture 110 pixels high with rounded corners, a title and a detail line that
// wraps. Selected: a check mark over the picture's top right corner, an accent-tinted background and
// a 2-pixel accent border; otherwise a clear background and a faint 1-pixel border.
#include <QAbstractButton>
#include <QSize>

#include <functional>

class DesktopCard : public QAbstractButton {
    Q_OBJECT
public:
    // `picture` builds the picture widget once; clicking anywhere on the card runs `action`.
    DesktopCard(const QString& title, const QString& detail, bool selected,
                const std::function<QWidget*()>& picture, std::function<void()> action, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // The check mark over the picture's top right corner; visible only while selected.
    QWidget* checkMark() const { return check_; }

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool selected_ = false;
    QWidget* check_;
};
