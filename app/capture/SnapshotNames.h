#pragma once
// The names of left-Shift snapshot files: "Lumora <effect> <yyyy-MM-dd HH.mm.ss>[ - Display <n>].png"
// for pictures and the same with "Pottery" and ".stl" for vessel models, the time in the system's
// time zone.
#include <QDateTime>
#include <QString>

#include <optional>

namespace SaverSnapshot {

// Longest effect name kept in a file name, in UTF-8 bytes.
inline constexpr int kMaxSafeNameBytes = 100;

// The effect name with "/", ":", "\", NUL and every control or format character (Unicode Cc, Cf)
// each turned into "-", spaces and tabs trimmed at both ends, cut to kMaxSafeNameBytes on a
// character boundary; "Screen Saver" when nothing is left.
QString safeName(const QString& effect);

QString fileName(const QString& effect, const QDateTime& date, std::optional<int> display);
QString stlFileName(const QDateTime& date, std::optional<int> display);

// The n-th name tried for a new file called `name` (n from 1): the name itself, then
// "<base> <n>.<extension>" ("a.png" -> "a 2.png", "a 3.png").
QString candidateName(const QString& name, int n);

}  // namespace SaverSnapshot
