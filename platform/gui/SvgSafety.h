#pragma once
// Whether an SVG document may be handed to Qt's SVG reader. That reader loads every <image> whose
// link is not a data: URI as a file (a relative one against the working folder), so a downloaded
// SVG could copy any local picture into what it draws; and it draws any number of shapes, so a
// large document can hold the thread for minutes. A document passes only when it is well-formed
// XML, small enough, draws a bounded number of elements and refers to nothing outside itself:
// - at most kMaxBytes bytes and kMaxElements elements, each <use> counted as the elements it
//   draws again (so nested <use> cannot multiply a small document), no <use> cycle;
// - <image> links only to data: URIs, whose embedded pictures are not SVG and hold at most
//   kMaxEmbeddedPixels pixels together; every other link (href, xlink:href) is to "#id" in the
//   same document, except <a>, whose links are never followed while drawing;
// - every url(...) in an attribute or a <style> names "#id", no @import, no xml-stylesheet;
// - no external or unparsed entity and no reference to an undeclared one.
// The check reads the document with the same XML reader Qt's SVG reader uses, so both see the
// same attributes, entities expanded alike.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::SvgSafety {

constexpr std::size_t kMaxBytes = 4u * 1024u * 1024u;
constexpr int kMaxElements = 10'000;
constexpr std::int64_t kMaxEmbeddedPixels = 4096 * 4096;

bool isSelfContained(std::string_view document);

}  // namespace platform::SvgSafety
