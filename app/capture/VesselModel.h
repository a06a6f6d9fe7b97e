#pragma once
// Vessel models of the pottery effect: its profile as posted ("r,h;r,h;..."), and the solid made by
// turning that profile around the vertical axis, closed at the bottom and the top, as binary STL.
#include <QDateTime>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace SaverSnapshot {

using Profile = std::vector<std::pair<float, float>>;  // (radius, height), in the effect's units

inline constexpr float stlMMPerUnit = 200.0f;
inline constexpr int kStlSegments = 160;
// Longest profile read; a longer one counts as malformed.
inline constexpr std::size_t kMaxProfilePoints = 65536;
// Fewer points than this make no solid.
inline constexpr std::size_t kMinProfilePoints = 3;

// Pieces separated by ";" (empty ones skipped), each of numbers separated by "," (empty ones
// skipped). A number is read only when the whole part is a finite 32-bit float ("1.5", "-2",
// "+3e2"; not " 1", "nan", "inf", "1e40"); a piece with exactly two numbers is a point. Empty
// when the text holds more than kMaxProfilePoints points.
Profile parseProfile(std::string_view text);

// The binary STL of the turned solid: 80 zero bytes, the facet count, then 50 bytes per facet
// (unit normal, three vertices, zero attribute), little-endian. One profile unit becomes `mmPerUnit`
// millimetres and the turn is cut into `segments`. With heights rising from the first point to the
// last, every facet runs counter-clockwise seen from outside. Empty for fewer than
// kMinProfilePoints points.
std::string stlData(const Profile& profile, float mmPerUnit = stlMMPerUnit, int segments = kStlSegments);

}  // namespace SaverSnapshot
