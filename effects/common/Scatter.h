#pragma once
// A fixed, evenly spread number in 0...1 for item i and a salt: the same on every frame and every
// run, so the effects draw the same picture for the same frame number.
#include <cmath>

inline double scatter(int i, double salt) {
    const double value = std::sin((i + 1) * 12.9898 + salt * 78.233) * 43758.5453;
    return value - std::floor(value);
}
