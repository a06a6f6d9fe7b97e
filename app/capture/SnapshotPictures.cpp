#include "app/capture/SnapshotPictures.h"

#include "app/capture/SaverSnapshot.h"
#include "app/capture/SnapshotNames.h"
#include "app/capture/SnapshotOutput.h"
#include "platform/core/Paths.h"

#include <QBuffer>
#include <QColorSpace>

#include <optional>

namespace SaverSnapshot {

namespace {

QString effectNameFor(std::uint32_t display, const EffectNames& names, const QString& fallbackName) {
    if (const auto found = names.find(display); found != names.end()) return found->second;
    if (names.size() == 1) return names.begin()->second;
    return fallbackName;
}

}  // namespace

QImage cgImage(const platform::RawFrame& frame) {
    if (frame.isNull()) return {};
    QImage image = frame.opaqueImage();
    image.setColorSpace(QColorSpace(QColorSpace::SRgb));
    image.convertToColorSpace(QColorSpace(QColorSpace::DisplayP3));
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG")) return {};
    return bytes;
}

std::vector<std::string> save(const std::vector<PngJob>& jobs, const EffectNames& names, const QString& fallbackName,
                              const QDateTime& date, const std::string& folder) {
    std::vector<std::string> written;
    for (std::size_t c = 0; c < jobs.size(); ++c) {
        const PngJob& job = jobs[c];
        const QImage image = cgImage(job.buffer);
        const QByteArray bytes = pngBytes(image);
        if (bytes.isEmpty()) {
            log().error("snapshot: could not convert frame of display %{public}u", job.display);
            continue;
        }
        const std::optional<int> number = jobs.size() == 1 ? std::nullopt : std::optional<int>(int(c) + 1);
        const QString name = fileName(effectNameFor(job.display, names, fallbackName), date, number);
        const NewFile file = writeNewFile(folder, name, std::string_view(bytes.constData(), bytes.size()));
        if (!file.status) {
            log().error("snapshot: could not write %{public}s", file.path);
            continue;
        }
        log().log("snapshot saved %{public}s %{public}ldx%{public}ld", platform::Paths::lastComponent(file.path),
                  static_cast<long>(image.width()), static_cast<long>(image.height()));
        written.push_back(file.path);
    }
    return written;
}

}  // namespace SaverSnapshot
