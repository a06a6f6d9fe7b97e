#pragma once
// Points, sizes and rectangles in whole pixels of the root window, for the parts of the engine
// that link no Qt.
namespace engine {

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // The last column and row inside.
    int right() const { return x + width - 1; }
    int bottom() const { return y + height - 1; }
    bool contains(const PixelPoint& point) const {
        return point.x >= x && point.x <= right() && point.y >= y && point.y <= bottom();
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace engine
