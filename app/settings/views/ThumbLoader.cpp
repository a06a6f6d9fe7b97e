#include "app/settings/views/ThumbLoader.h"

#include <QCoreApplication>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QThreadPool>

#include <memory>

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
    // The hand-over is in place before the decode starts, so the picture always comes through the
    // receiver's event loop, never inside this call.
    auto promise = std::make_shared<QPromise<std::optional<QImage>>>();
    promise->future().then(receiver, [done = std::move(done)](std::optional<QImage> image) { done(std::move(image)); });
    promise->start();
    pool().start([promise, picture, cover] {
        promise->addResult(picture.imageToCover(cover));
        promise->finish();
    });
}

}  // namespace ThumbLoader
