#pragma once
// Pictures of effects. Thumb: the effect's preview picture filling the widget (aspect kept, the
// overflow clipped), or its symbol in white on an indigo-to-teal gradient when it has none.
// ShuffleCollage: the first four effects in a two-by-two grid, 1 pixel apart, under the "shuffle"
// symbol on a dark circle. Hero: a framed picture at the ratio 1.6, corners of radius 14, a faint
// border and a soft shadow below.
#include "app/foundation/EffectInfo.h"

#include <QImage>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

namespace ui {
class AspectBox;
}

class Thumb : public QWidget {
    Q_OBJECT
public:
    Thumb(std::optional<QImage> image, std::string icon, QWidget* parent = nullptr);

    // Draws the thumbnail into `target` of a painter (also used by the collage's cells).
    static void paint(class QPainter& painter, const QRectF& target, const std::optional<QImage>& image,
                      const std::string& icon);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QImage> image_;
    std::string icon_;
};

class ShuffleCollage : public QWidget {
    Q_OBJECT
public:
    explicit ShuffleCollage(const std::vector<EffectInfo>& effects, QWidget* parent = nullptr);

    // The effects drawn: the first four given.
    int cellCount() const { return static_cast<int>(cells_.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Cell {
        std::optional<QImage> image;
        std::string icon;
    };
    std::vector<Cell> cells_;
};

class Hero : public QWidget {
    Q_OBJECT
public:
    // Takes `thumb`.
    explicit Hero(QWidget* thumb, QWidget* parent = nullptr);

    QWidget* thumb() const;
    // Replaces the framed picture (the old one is deleted).
    void setThumb(QWidget* thumb);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect frameRect() const;
    void clipThumb();

    ui::AspectBox* box_;
    QWidget* border_;
};
