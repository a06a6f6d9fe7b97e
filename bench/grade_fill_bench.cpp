// The grade over a full 1920x1080 RGB32 frame, process CPU: its tint and dim laid as two fills
// (what the grade does), against one fill of a single colour that only approximates both (up to
// two levels off), and against one exact pass through a per-channel table that the two fills
// painted over a 256-value ramp. The single fill is cheaper but not exact; the exact table pass
// costs several times the two fills, so the grade keeps its two fills.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QPainter>

namespace {

const QColor kTint = QColor::fromRgbF(0.2f, 0.4f, 0.9f, 0.28f);  // a 40 % tint
constexpr double kDim = 0.3;

QImage frame() {
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(QColor(120, 140, 160));
    return image;
}

void TwoFills(benchmark::State& state) {
    QImage image = frame();
    QColor dim(Qt::black);
    dim.setAlphaF(float(kDim));
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), kTint);
        painter.fillRect(image.rect(), dim);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(TwoFills)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void OneCombinedFill(benchmark::State& state) {
    QImage image = frame();
    const double alpha = 1 - (1 - kTint.alphaF()) * (1 - kDim);
    const double share = kTint.alphaF() * (1 - kDim) / alpha;
    const QColor combined = QColor::fromRgbF(float(kTint.redF() * share), float(kTint.greenF() * share),
                                             float(kTint.blueF() * share), float(alpha));
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), combined);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(OneCombinedFill)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void LookupTable(benchmark::State& state) {
    QImage image = frame();
    QImage ramp(256, 1, QImage::Format_RGB32);
    for (int i = 0; i < 256; ++i) ramp.setPixel(i, 0, qRgb(i, i, i));
    {
        QColor dim(Qt::black);
        dim.setAlphaF(float(kDim));
        QPainter painter(&ramp);
        painter.fillRect(ramp.rect(), kTint);
        painter.fillRect(ramp.rect(), dim);
    }
    uint red[256], green[256], blue[256];
    for (int i = 0; i < 256; ++i) {
        const QRgb p = ramp.pixel(i, 0);
        red[i] = uint(qRed(p)) << 16, green[i] = uint(qGreen(p)) << 8, blue[i] = uint(qBlue(p));
    }
    for (auto _ : state) {
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = line[x];
                line[x] = 0xff000000u | red[qRed(p)] | green[qGreen(p)] | blue[qBlue(p)];
            }
        }
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(LookupTable)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
