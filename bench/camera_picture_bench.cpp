// Frame to file for the camera picture: one 1920x1080 frame as the camera layer delivers it
// (QImage::Format_RGB32, converted from the camera's video frame on the session's thread) written
// as "Environment/camera.jpg" by CameraPictureFile::write (JPEG at 0.9, the no-follow folder open,
// the link check, temporary file, fsync, rename), against the floor: libturbojpeg compressing the
// same pixels at the same quality and subsampling, in memory. Also the encode alone, to show the
// share of the file work. Prints the median ratio of interleaved samples at the end.
#include "app/capture/CameraPictureFile.h"
#include "bench/support/BenchSupport.h"
#include "platform/capture/JpegWriter.h"
#include "tests/support/ScratchEnvironment.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

#include <turbojpeg.h>

#include <bit>
#include <cstdio>
#include <memory>

namespace {

// A photo-like frame: soft gradients with sensor noise, so the JPEG has a realistic size.
QImage cameraFrame() {
    QImage frame(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&frame);
    QLinearGradient gradient(0, 0, 1920, 1080);
    gradient.setColorAt(0, QColor(70, 60, 50));
    gradient.setColorAt(0.5, QColor(200, 180, 150));
    gradient.setColorAt(1, QColor(40, 70, 110));
    painter.fillRect(frame.rect(), gradient);
    painter.end();
    QRandomGenerator noise(7);
    for (int y = 0; y < frame.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            const int n = static_cast<int>(noise.bounded(13)) - 6;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + n, 255), qBound(0, qGreen(p) + n, 255), qBound(0, qBlue(p) + n, 255));
        }
    }
    return frame;
}

const QImage& frame() {
    static const QImage image = cameraFrame();
    return image;
}

void writePicture() {
    if (!CameraPictureFile::write(frame())) std::fprintf(stderr, "the camera picture was not written\n");
}

void turboCompress() {
    constexpr int pixelFormat = std::endian::native == std::endian::little ? TJPF_BGRX : TJPF_XRGB;
    std::unique_ptr<void, decltype(&tjDestroy)> encoder(tjInitCompress(), tjDestroy);
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(encoder.get(), frame().constBits(), frame().width(), static_cast<int>(frame().bytesPerLine()),
                frame().height(), pixelFormat, &jpeg, &size, TJSAMP_420, 90, TJFLAG_FASTDCT);
    benchmark::DoNotOptimize(size);
    tjFree(jpeg);
}

void BM_CameraPictureFile(benchmark::State& state) {
    for (auto _ : state) writePicture();
}
BENCHMARK(BM_CameraPictureFile)->Unit(benchmark::kMillisecond);

void BM_CameraPictureEncodeOnly(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(platform::JpegWriter::encode(frame(), CameraPictureFile::kJpegQuality));
}
BENCHMARK(BM_CameraPictureEncodeOnly)->Unit(benchmark::kMillisecond);

void BM_TurboJpegSamePixels(benchmark::State& state) {
    for (auto _ : state) turboCompress();
}
BENCHMARK(BM_TurboJpegSamePixels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    testsupport::ScratchEnvironment scratch;  // the shared folder lives under a scratch system root
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    std::vector<double> file, peer;
    for (int i = 0; i < 40; ++i) {
        file.push_back(benchsupport::microseconds(writePicture));
        peer.push_back(benchsupport::microseconds(turboCompress));
    }
    const double fileMedian = benchsupport::median(file), peerMedian = benchsupport::median(peer);
    std::printf("frame to camera.jpg %.2f ms, libturbojpeg alone %.2f ms: ratio %.2f (aim: 1.3 or less)\n",
                fileMedian / 1000, peerMedian / 1000, fileMedian / peerMedian);
    benchmark::Shutdown();
    return 0;
}
