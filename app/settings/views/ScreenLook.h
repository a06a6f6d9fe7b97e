#pragma once
// Pieces the General, effect and Shuffle pages share:
//   DesktopCard    a selectable card: a picture 110 pixels high, a title and a detail line
//   GradeSample    a sample picture under the dim and tint the settings ask for, captioned "Sample"
//   Footnote       the closing note of a page
//   genericDesktopThumb()  the installed saver's generic desktop picture, at most 640 pixels a side
// The slider value capsule is ui::ValuePill.
#include "app/ui/AspectBox.h"

#include <QAbstractButton>
#include <QImage>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

class SettingsModel;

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
    bool selected_;
    QWidget* check_;
};

class GradeSample : public QWidget {
    Q_OBJECT
public:
    // Redraws at every change of the model's values. No picture: plain gray.
    GradeSample(SettingsModel& model, std::optional<QImage> picture, QWidget* parent = nullptr);

    void setPicture(std::optional<QImage> picture);

private:
    class Layers;
    Layers* layers_;
};

class Footnote : public QWidget {
    Q_OBJECT
public:
    explicit Footnote(QWidget* parent = nullptr);
    // "Changes apply the next time the screen saver starts. Pick Lumora in System Settings →
    // Screen Saver."
    static QString text();
};

struct GenericThumb {
    QImage image;  // at most 640 pixels on the longer side
    QSize points;  // half the pixel size, each half rounded down
};

// The thumbnail of "Contents/Resources/generic-desktop.jpg" of the installed saver, decoded
// straight to its reduced size; nothing when no saver is installed or the picture cannot be read.
std::optional<GenericThumb> genericDesktopThumb();
