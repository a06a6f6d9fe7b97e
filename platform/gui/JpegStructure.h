#pragma once
// The marker structure of a JPEG stream, read without decoding. Qt's JPEG reader draws the rows of
// a file cut short as grey and reports success, so a decode checks the stream itself first.
#include <string_view>

namespace platform::JpegStructure {

// Whether the bytes run whole from the start-of-image marker to the end-of-image marker: every
// segment within the bytes and every scan's coded data followed by a marker. Bytes after the end
// marker are ignored.
bool isComplete(std::string_view bytes);

}  // namespace platform::JpegStructure
