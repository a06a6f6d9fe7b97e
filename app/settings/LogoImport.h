#pragma once
// Takes a picture the user chose as their corner logo: scaled to a sensible size, stored as PNG in
// the shared folder's "custom-logo.png", where the saver and the previews find it.
#include "platform/core/Result.h"

#include <QSize>
#include <QSizeF>
#include <QUrl>

// The logo file's pixel size for a picture of `nominal` points (its pixels at 72 dots per inch):
// four times the picture when both sides are under 256, scaled down so that the longer side is
// 1024 when it is longer, else the picture's own size; cut toward zero, at least 1 pixel each way.
QSize logoFileSize(QSizeF nominal);

// Reads the picture at the file URL (any format Qt reads, SVG included), takes its size in points
// from its pixel size and the resolution the file declares (72 dots per inch when it declares
// none), decodes it scaled down to the logo file's size (so a large photo never exists at full
// size) or, when the logo file is larger, drawn by its own decoder at that size (a vector picture
// stays sharp), draws it into an RGBA bitmap of logoFileSize() and writes it atomically as PNG, mode 0644,
// creating the shared folder when needed. The shared folder is opened without following a link and
// the file is written relative to it. Done once the file is written; fails when the picture cannot
// be read or the file cannot be written.
platform::Status importLogo(const QUrl& from);
