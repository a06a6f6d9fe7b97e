#pragma once
// Left-Shift pictures: each kept display frame becomes a PNG (8-bit RGBA, colour type 6, in the
// Display P3 colour space with its profile embedded) named after the effect its display showed.
// Runs on the background writer.
#include "platform/capture/RawFrame.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace SaverSnapshot {

struct PngJob {
    std::uint32_t display = 0;
    platform::RawFrame buffer;
};

using EffectNames = std::map<std::uint32_t, QString>;

// The frame rendered into Display P3 as 8-bit ARGB; a null image for a null frame.
QImage cgImage(const platform::RawFrame& frame);
// The image as PNG bytes; empty when it cannot be encoded.
QByteArray pngBytes(const QImage& image);

// Writes one picture per job, in order, into `folder` (created when missing), each under a free
// name: the display's effect name, else the only name reported, else `fallbackName`; the display
// suffix is the job's position from 1, left out when there is one job. A frame that cannot be
// converted or written is logged and skipped (its position still counts). The written files.
std::vector<std::string> save(const std::vector<PngJob>& jobs, const EffectNames& names, const QString& fallbackName,
                              const QDateTime& date, const std::string& folder);

}  // namespace SaverSnapshot
