#pragma once
// Where an effect's preview picture and preview clip are: in the effect bundle's own resources,
// else among the app's resources ("Previews/<name>.jpg", "PreviewClips/<name>.mp4", named by the
// last part of the effect identifier).
#include "platform/saver/Bundle.h"

#include <QImage>

#include <optional>
#include <string>

namespace EffectInfoDiscovery {

// Preview pictures larger than this are not read.
constexpr std::size_t kMaxPreviewBytes = 32u * 1024u * 1024u;

// The text after the last "." of an identifier, empty pieces ignored; the whole identifier when it
// has no such piece.
std::string lastIdentifierPart(const std::string& id);

// "preview.jpg", else "preview.png" in the bundle's resources, else the app's picture for the
// effect; nothing when none exists.
std::optional<std::string> previewLocation(const platform::Bundle& bundle, const std::string& id);

// "preview.mp4" in the bundle's resources, else the app's clip for the effect; nothing when none
// exists.
std::optional<std::string> clipLocation(const platform::Bundle& bundle, const std::string& id);

// The picture in a regular file of at most kMaxPreviewBytes, through the same header checks as
// every other picture (platform::Images); nothing when it cannot be read as a sane one.
std::optional<QImage> loadPreview(const std::string& path);

}  // namespace EffectInfoDiscovery
