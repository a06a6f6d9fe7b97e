#pragma once
// Family names read straight from a TrueType or OpenType file's "name" table, without the font
// system: they are known even when the font cannot be registered.
#include <string>
#include <string_view>
#include <vector>

namespace BundledFonts {

// The family name of every font in the file (one for a single font, one per font of a collection),
// in file order, as UTF-8; fonts without a readable family name are left out. The typographic
// family (name 16) is taken when present, else the family (name 1); an English Windows or Unicode
// record is preferred to other languages, and those to Mac Roman records. Malformed or truncated
// data gives fewer names, never a read outside the bytes.
std::vector<std::string> familyNames(std::string_view fontFile);

}  // namespace BundledFonts
