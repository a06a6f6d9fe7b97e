// The bare Qt program that bench/engine_resources.sh measures the engine against: one frameless
// window covering the first screen that paints a desktop picture (scaled once, aspect kept, cut to
// the window), one effect view made from an effect bundle's principal class over it, and the colour
// grade of the shared settings file (tint, then dim) over both; a timer forwards a frame to the
// effect at every 1/30 s from the start (on a grid, so the rate does not drift). SIGTERM or SIGINT
// ends it; it then prints "frames <n>".
//   engine_resources_peer <effect bundle> <desktop picture>
#include "platform/core/TerminationSignals.h"
#include "shared/NorvaGrade.h"
#include "shared/NorvaPrefs.h"

#include "platform/saver/Bundle.h"
#include "platform/saver/ScreenSaverView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kFramesPerSecond = 30;

// The picture filling `size`, aspect kept, centred and cut to it.
QImage aspectFilled(const QImage& picture, const QSize& size) {
    const QImage scaled = picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QPoint origin((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2);
    return scaled.copy(QRect(origin, size)).convertToFormat(QImage::Format_RGB32);
}

class PictureWindow : public QWidget {
public:
    PictureWindow(const QImage& picture, const QRect& geometry)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::X11BypassWindowManagerHint) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(geometry);
        picture_ = aspectFilled(picture, geometry.size());
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.drawImage(event->rect(), picture_, event->rect());
    }

private:
    QImage picture_;
};

class GradeOverlay : public QWidget {
public:
    GradeOverlay(const NorvaGrade::Layers& grade, QWidget* parent) : QWidget(parent), grade_(grade) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(parent->rect());
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), grade_.tint);
        QColor dim(Qt::black);
        dim.setAlphaF(float(grade_.dim));
        painter.fillRect(event->rect(), dim);
    }

private:
    NorvaGrade::Layers grade_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: engine_resources_peer <effect bundle> <desktop picture>\n");
        return 2;
    }
    auto bundle = platform::Bundle::at(argv[1]);
    const platform::RegisteredClass* effectClass = bundle ? bundle->principalClass() : nullptr;
    if (!effectClass || !effectClass->isScreenSaverView()) {
        std::fprintf(stderr, "engine_resources_peer: %s has no screen-saver view class\n", argv[1]);
        return 1;
    }
    QImage picture(QString::fromLocal8Bit(argv[2]));
    if (picture.isNull()) {
        std::fprintf(stderr, "engine_resources_peer: cannot decode %s\n", argv[2]);
        return 1;
    }

    PictureWindow window(picture, QGuiApplication::primaryScreen()->geometry());
    picture = QImage();  // the window keeps its own scaled copy
    platform::ScreenSaverView* effect = effectClass->createScreenSaverView(QRectF(window.rect()), false);
    if (!effect) {
        std::fprintf(stderr, "engine_resources_peer: the effect's initialiser gave no view\n");
        return 1;
    }
    effect->setParent(&window);
    const NorvaGrade::Layers grade = NorvaGrade::layers(NorvaPrefs::fileValues());
    if (grade.dim > 0 || grade.tint.alpha() > 0) new GradeOverlay(grade, &window);
    window.show();
    effect->startAnimation();

    QElapsedTimer clock;
    clock.start();
    long frames = 0;
    std::function<void()> scheduleNext = [&] {
        const qint64 due = (frames + 1) * 1000 / kFramesPerSecond;
        QTimer::singleShot(std::max<qint64>(0, due - clock.elapsed()), Qt::PreciseTimer, effect, [&] {
            ++frames;
            effect->animateOneFrame();
            scheduleNext();
        });
    };
    scheduleNext();

    platform::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &platform::TerminationSignals::received, [] { QCoreApplication::exit(0); });
    const int status = QApplication::exec();
    effect->stopAnimation();
    std::printf("frames %ld\n", frames);
    return status;
}
