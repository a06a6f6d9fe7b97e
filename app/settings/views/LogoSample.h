#pragma once
// A small desktop with the corner logo placed as the screen saver places it: the picture (or plain
// gray) at the ratio 1.6, corners of radius 8 with a faint outline, the logo in its corner, and
// the caption "Sample" below. The logo file is read again at every paint; a new logo file needs no
// new sample.
#include "shared/NorvaWatermark.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <optional>

class LogoSample : public QWidget {
    Q_OBJECT
public:
    LogoSample(std::optional<NorvaWatermark::Spec> spec, std::optional<QImage> picture, QWidget* parent = nullptr);

    void setSpec(std::optional<NorvaWatermark::Spec> spec);
    const std::optional<NorvaWatermark::Spec>& spec() const { return spec_; }
    void setPicture(std::optional<QImage> picture);
    // The picture area (the desktop without the caption).
    QWidget* area() const { return area_; }

    // Where a logo of `logoSize` (any unit: only its shape counts) lands in an area of `area`
    // points: its box, `size` percent of the height high (0.4 of the width at most), `max(3, 0.028
    // of the height)` from the corner's two edges. The picture is drawn fitted and centred in it.
    static QRectF logoBox(QSizeF area, const NorvaWatermark::Spec& spec, QSizeF logoSize);

private:
    class Area;

    std::optional<NorvaWatermark::Spec> spec_;
    std::optional<QImage> picture_;
    QWidget* area_;
};
