#pragma once
// A desktop-like picture for capture and encoding benchmarks: a gradient wallpaper, a photo-like
// noisy area, and windows with lines of "text". Deterministic, so every run encodes the same content.
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <random>

namespace benchsupport {

inline QImage desktopPicture(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient wallpaper(0, 0, size.width(), size.height());
    wallpaper.setColorAt(0, QColor(32, 72, 128));
    wallpaper.setColorAt(1, QColor(180, 96, 60));
    painter.fillRect(picture.rect(), wallpaper);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-24, 24);
    const QRect photo(size.width() / 20, size.height() / 2, size.width() / 3, size.height() * 2 / 5);
    for (int y = photo.top(); y <= photo.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = photo.left(); x <= photo.right(); ++x) {
            const int base = 90 + (x * 97 / size.width()) + (y * 61 / size.height());
            line[x] = qRgb(std::clamp(base + noise(random), 0, 255), std::clamp(base + 30 + noise(random), 0, 255),
                           std::clamp(base - 20 + noise(random), 0, 255));
        }
    }
    std::uniform_int_distribution<int> word(3, 14);
    for (int index = 0; index < 6; ++index) {
        const QRect window(size.width() * (5 + index * 14) / 100, size.height() * (6 + index * 7) / 100,
                           size.width() * 2 / 5, size.height() * 2 / 5);
        painter.fillRect(window, QColor(244, 244, 246));
        painter.fillRect(window.adjusted(0, 0, 0, -window.height() + 28), QColor(210, 212, 218));
        for (int y = window.top() + 44; y < window.bottom() - 12; y += 18) {
            int x = window.left() + 16;
            while (x < window.right() - 80) {
                const int width = word(random) * 7;
                painter.fillRect(QRect(x, y, width, 10), QColor(40, 40, 48));
                x += width + 8;
            }
        }
    }
    return picture;
}

}  // namespace benchsupport
