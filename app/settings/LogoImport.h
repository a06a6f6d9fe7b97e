#pragma once
// Takes a picture the user chose as their corner logo: scaled to a sensible size, stored as PNG in
// the shared folder's "custom-logo.png", where the saver and the previews find it.
#include "platform/core/Result.h"

#include <QUrl>

// Reads the picture at the file URL, draws it into an RGBA bitmap whose longer side is at most
// 1024 pixels (four times the picture's size when both sides are under 256; at least 1 pixel each
// way), and writes it atomically as PNG, mode 0644, creating the shared folder when needed. The
// shared folder is opened without following a link and the file is written relative to it. Done
// once the file is written; fails when the picture cannot be read or the file cannot be written.
platform::Status importLogo(const QUrl& from);
