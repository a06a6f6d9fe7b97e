#include "platform/gui/JpegStructure.h"

#include <cstddef>
#include <cstdint>

namespace platform::JpegStructure {

namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kStuffedZero = 0x00;

// Start-of-frame markers: SOF0 to SOF15 less DHT (C4), JPG (C8) and DAC (CC), which share the range.
bool startsFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isRestart(std::uint8_t marker) { return marker >= 0xD0 && marker <= 0xD7; }  // RST0 to RST7

// Markers that stand alone, without a length: TEM and the restart markers.
bool standsAlone(std::uint8_t marker) { return marker == 0x01 || isRestart(marker); }

class Stream {
public:
    explicit Stream(std::string_view bytes) : bytes_(bytes) {}

    bool isComplete() {
        if (!startsImage()) return false;
        for (;;) {
            const std::optional<std::uint8_t> marker = nextMarker();
            if (!marker) return false;
            if (marker == kEndOfImage) return true;
            if (standsAlone(*marker)) continue;
            if (!skipSegment()) return false;
            if (marker == kStartOfScan && !skipCodedData()) return false;
        }
    }

    // A frame header holds its sample precision (1 byte), then the height and the width (2 each).
    std::optional<FrameSize> frameSize() {
        if (!startsImage()) return std::nullopt;
        for (;;) {
            const std::optional<std::uint8_t> marker = nextMarker();
            if (!marker || marker == kEndOfImage || marker == kStartOfScan) return std::nullopt;
            if (standsAlone(*marker)) continue;
            const std::size_t segment = at_;
            if (!skipSegment()) return std::nullopt;
            if (!startsFrame(*marker)) continue;
            if (at_ - segment < 7) return std::nullopt;
            return FrameSize{number(segment + 5), number(segment + 3)};
        }
    }

private:
    bool startsImage() {
        if (bytes_.size() < 4 || byte(0) != kMarker || byte(1) != kStartOfImage) return false;
        at_ = 2;
        return true;
    }

    // The marker at the reading position, past its fill bytes; nothing when no marker stands there.
    std::optional<std::uint8_t> nextMarker() {
        if (at_ >= bytes_.size() || byte(at_) != kMarker) return std::nullopt;
        while (at_ < bytes_.size() && byte(at_) == kMarker) ++at_;  // fill bytes
        if (at_ >= bytes_.size()) return std::nullopt;
        return byte(at_++);
    }

    int number(std::size_t at) const { return int(byte(at)) << 8 | byte(at + 1); }

    std::uint8_t byte(std::size_t at) const { return std::uint8_t(bytes_[at]); }

    // A segment's length counts its own two bytes.
    bool skipSegment() {
        if (at_ + 2 > bytes_.size()) return false;
        const std::size_t length = std::size_t(byte(at_)) << 8 | byte(at_ + 1);
        if (length < 2 || at_ + length > bytes_.size()) return false;
        at_ += length;
        return true;
    }

    // Coded data runs to the next marker that is neither a stuffed zero nor a restart marker.
    bool skipCodedData() {
        for (;;) {
            const std::size_t found = bytes_.find(char(kMarker), at_);
            if (found == std::string_view::npos || found + 1 >= bytes_.size()) return false;
            const std::uint8_t next = byte(found + 1);
            if (next == kStuffedZero || isRestart(next)) {
                at_ = found + 2;
                continue;
            }
            at_ = found;
            return true;
        }
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
};

}  // namespace

bool isComplete(std::string_view bytes) { return Stream(bytes).isComplete(); }

std::optional<FrameSize> frameSize(std::string_view bytes) { return Stream(bytes).frameSize(); }

}  // namespace platform::JpegStructure
