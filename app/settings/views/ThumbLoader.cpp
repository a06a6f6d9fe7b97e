#include "app/settings/views/ThumbLoader.h"

#include <QCoreApplication>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace ThumbLoader {

namespace {

constexpr int kDecoders = 2;  // leaves the other cores to the window being shown

}  // namespace

QThreadPool& pool() {
    static QThreadPool* decoders = [] {
        // Ended with the application object, which waits for the decodes still running.
        auto* made = new QThreadPool(QCoreApplication::instance());
        made->setMaxThreadCount(kDecoders);
        return made;
    }();
    return *decoders;
}

void load(const PreviewPicture& picture, QSize cover, QObject* receiver,
          std::function<void(std::optional<QImage>)> done) {
    QtConcurrent::run(&pool(), [picture, cover] { return picture.imageToCover(cover); })
        .then(receiver, [done = std::move(done)](std::optional<QImage> image) { done(std::move(image)); });
}

}  // namespace ThumbLoader
