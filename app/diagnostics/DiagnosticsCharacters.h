#pragma once
// Lengths as a reader counts them: user-perceived characters (grapheme clusters), so "é" written
// as e plus a combining accent, or a flag, is one character.
#include <QString>

namespace Diagnostics {

qsizetype characterCount(const QString& text);

}  // namespace Diagnostics
