#pragma once
// The marker structure of a JPEG stream, read without decoding. Qt's JPEG reader draws the rows of
// a file cut short as grey and reports success, so a decode checks the stream itself first.
#include <optional>
#include <string_view>

namespace platform::JpegStructure {

// Whether the bytes run whole from the start-of-image marker to the end-of-image marker: every
// segment within the bytes and every scan's coded data followed by a marker. Bytes after the end
// marker are ignored.
bool isComplete(std::string_view bytes);

// The picture's size as stored, from its frame header (the first start-of-frame segment before the
// first scan), without loading any decoder. Nothing when the bytes do not begin a JPEG stream, a
// segment runs past them, or no frame header comes before the first scan.
struct FrameSize {
    int width = 0;
    int height = 0;
};
std::optional<FrameSize> frameSize(std::string_view bytes);

}  // namespace platform::JpegStructure
