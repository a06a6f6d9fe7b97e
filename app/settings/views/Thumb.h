#pragma once
// Pictures of effects. Thumb: the effect's preview picture filling the widget (aspect kept, the
// overflow clipped), or its symbol in white on an indigo-to-teal gradient when it has none; made
// from a PreviewPicture it decodes at its own size off the main thread (ThumbLoader) and shows a
// faint plate until the picture arrives. ShuffleCollage: the first four effects in a two-by-two
// grid, 1 pixel apart, under the "shuffle" symbol on a dark circle, decoded the same way. Hero: a framed picture at the ratio 1.6, corners of radius 14, a faint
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
    // Sized `size`; the picture, decoded to cover that size, arrives later.
    Thumb(const PreviewPicture& picture, std::string icon, QSize size, QWidget* parent = nullptr);

    // Whether a picture is still being decoded; the picture shown (none: the symbol).
    bool isLoading() const { return loading_; }
    const std::optional<QImage>& image() const { return image_; }

    // Draws the thumbnail into `target` of a painter (also used by the collage's cells).
    static void paint(class QPainter& painter, const QRectF& target, const std::optional<QImage>& image,
                      const std::string& icon);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QImage> image_;
    std::string icon_;
    bool loading_ = false;
};

class ShuffleCollage : public QWidget {
    Q_OBJECT
public:
    // `cellCover`: the device pixels a cell's picture must cover; empty decodes them whole.
    explicit ShuffleCollage(const std::vector<EffectInfo>& effects, QSize cellCover = {}, QWidget* parent = nullptr);

    // The effects drawn: the first four given.
    int cellCount() const { return static_cast<int>(cells_.size()); }
    // The effects' pictures still being decoded.
    int cellsLoading() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Cell {
        std::optional<QImage> image;
        std::string icon;
        bool loading = false;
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
