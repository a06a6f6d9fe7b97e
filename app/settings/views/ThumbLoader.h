#pragma once
// Preview pictures decoded at thumbnail size off the main thread: each load decodes on a pool of
// its own (never the main thread) and hands the picture to `done` on the receiver's thread, once;
// a receiver deleted before its picture arrives gets nothing. Call from the main thread.
#include "app/foundation/PreviewPicture.h"

#include <QImage>
#include <QSize>

#include <functional>
#include <optional>

class QObject;
class QThreadPool;

namespace ThumbLoader {

// `cover` in device pixels: the picture comes just large enough to cover it.
void load(const PreviewPicture& picture, QSize cover, QObject* receiver,
          std::function<void(std::optional<QImage>)> done);

// The pool the decodes run on; a test waits on it for pictures to arrive.
QThreadPool& pool();

}  // namespace ThumbLoader
