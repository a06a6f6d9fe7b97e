// The time importLogo() takes (the logo card runs it on the pool: logo_card_main_thread_bench times
// what the main thread is left with) on hostile pictures: a 19 MB SVG
// of 300,000 translucent shapes, one of 45,000 shapes under the SVG byte bound, a 6000 x 6000
// palette PNG, a 4000 x 3000 JPEG cut in half, an SVG that links to a large local picture, and
// 9,999 such shapes (within the element bound, over the paint bound); and, for comparison, the
// most costly SVG of translucent layers over the whole picture that the paint bound lets through.
// Then a logo of a realistic size in each kind read beyond PNG and JPEG: a 1000 x 1000 photo-like
// TIFF, WebP and HEIC, a one-page PDF of shapes and text on a 600 x 600 point page, and a PDF of
// 40 pages of 160 by 80 inches (drawn at 1024 x 512, first page only).
// Each is imported as the card's pool work does it; the end prints each median.
#include "app/settings/LogoImport.h"

#include "bench/support/BenchSupport.h"
#include "platform/gui/SvgPaintCost.h"
#include "platform/gui/SvgSafety.h"
#include "tests/support/PictureSamples.h"
#include "tests/support/ScratchEnvironment.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QUrl>

#include <cstdio>
#include <map>
#include <string>

namespace {

std::string encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format)) std::abort();
    return bytes.toStdString();
}

std::string translucentShapes(int count) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="1000">)";
    for (int i = 0; i < count; ++i)
        svg += R"(<rect x=")" + std::to_string(i % 900) + R"(" y=")" + std::to_string(i * 7 % 900) +
               R"(" width="100" height="100" fill="#3366cc" opacity="0.3"/>)";
    return svg + "</svg>";
}

QImage photo(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x ^ y) % 256));
    return image;
}

// The hostile pictures, written once into a scratch folder.
class Pictures {
public:
    Pictures() {
        write("complex.svg", translucentShapes(300'000));
        write("complex-small.svg", translucentShapes(45'000));
        write("many-shapes.svg", translucentShapes(platform::SvgSafety::kMaxElements - 1));
        std::string layers = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="1000">)";
        for (int i = 0; i < platform::SvgPaintCost::kMaxLayers - 2; ++i)
            layers += R"(<rect width="1000" height="1000" fill="#3366cc" fill-opacity="0.3"/>)";
        write("admitted-layers.svg", layers + "</svg>");
        QImage palette(6000, 6000, QImage::Format_Indexed8);
        palette.setColorCount(2);
        palette.setColor(0, qRgb(255, 0, 0));
        palette.setColor(1, qRgb(0, 0, 255));
        palette.fill(1);
        write("palette.png", encoded(palette, "PNG"));
        const std::string jpeg = encoded(photo({4000, 3000}), "JPG");
        write("truncated.jpg", jpeg.substr(0, jpeg.size() / 2));
        write("local.png", encoded(photo({4000, 3000}), "PNG"));
        const QImage logo = photo({1000, 1000});
        write("logo.tiff", testsupport::samples::written(logo, "TIFF"));
        write("logo.webp", testsupport::samples::written(logo, "WEBP", 90));
#if NORVA_HAS_LIBHEIF
        write("logo.heic", testsupport::samples::heif(logo, heif_compression_HEVC));
#endif
        write("logo.pdf", testsupport::samples::pdf({600, 600}, [](QPainter& painter) {
                  painter.setRenderHint(QPainter::Antialiasing);
                  for (int i = 0; i < 40; ++i) {
                      painter.setBrush(QColor::fromHsv(i * 9, 200, 220, 180));
                      painter.drawEllipse(QPointF(300, 300), 280 - i * 7, 200 - i * 5);
                  }
                  painter.setFont(QFont("Sans", 48));
                  painter.drawText(QRectF(0, 250, 600, 100), Qt::AlignCenter, "Lumora");
              }));
        write("poster.pdf", testsupport::samples::pdf({11520, 5760}, [](QPainter& painter) {
                  painter.fillRect(QRectF(0, 0, 11520, 5760), QColor(30, 90, 200));
              }, 40));
        write("external.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                              R"(width="1000" height="1000"><image xlink:href=")" + scratch_.root() +
                                  R"(/local.png" width="1000" height="1000"/></svg>)");
    }

    QUrl url(const std::string& name) const {
        return QUrl::fromLocalFile(QString::fromStdString(scratch_.root() + "/" + name));
    }
    std::size_t bytes(const std::string& name) const { return sizes_.at(name); }

private:
    void write(const std::string& name, const std::string& bytes) {
        testsupport::writeFile(scratch_.root() + "/" + name, bytes);
        sizes_[name] = bytes.size();
    }

    testsupport::ScratchEnvironment scratch_;
    std::map<std::string, std::size_t> sizes_;
};

Pictures* pictures = nullptr;
std::map<std::string, double> medians;  // milliseconds per input

void BM_Import(benchmark::State& state, const std::string& name, bool imports) {
    std::vector<double> samples;
    for (auto _ : state) {
        bool imported = false;
        samples.push_back(benchsupport::microseconds([&] { imported = bool(importLogo(pictures->url(name))); }) / 1000);
        if (imported != imports) state.SkipWithError("the import did not end as expected");
    }
    state.counters["fileMB"] = double(pictures->bytes(name)) / (1 << 20);
    medians[name] = benchsupport::reportMedian(state, "median_ms", samples);
}

}  // namespace

int main(int argc, char** argv) {
    benchsupport::defaultToOffscreen();
    QGuiApplication app(argc, argv);
    Pictures made;
    pictures = &made;
    const struct {
        const char* name;
        bool imports;
    } inputs[] = {{"complex.svg", false},
                  {"complex-small.svg", false},
                  {"palette.png", true},
                  {"truncated.jpg", false},
                  {"external.svg", false},
                  {"many-shapes.svg", false},
                  {"admitted-layers.svg", true},
                  {"logo.tiff", true},
                  {"logo.webp", true},
#if NORVA_HAS_LIBHEIF
                  {"logo.heic", true},
#endif
                  {"logo.pdf", true},
                  {"poster.pdf", true}};
    for (const auto& input : inputs)
        benchmark::RegisterBenchmark(("BM_Import/" + std::string(input.name)).c_str(), BM_Import, input.name,
                                     input.imports)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [name, milliseconds] : medians)
        std::printf("logo import of %s: %.1f ms, on the pool\n", name.c_str(), milliseconds);
    return 0;
}
