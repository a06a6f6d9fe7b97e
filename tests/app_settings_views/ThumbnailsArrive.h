#pragma once
// Waits until every thumbnail decode started so far has finished and its picture has reached its
// widget: the decodes end on the loader's pool, the pictures arrive by posted events.
#include "app/settings/views/ThumbLoader.h"

#include <QCoreApplication>
#include <QThreadPool>

inline void waitForThumbnails() {
    ThumbLoader::pool().waitForDone();
    QCoreApplication::sendPostedEvents();
}
