// The main thread's time for the logo import ("Choose Image…") on hostile pictures: a 19 MB SVG
// of 300,000 translucent shapes, one of 45,000 shapes under the SVG byte bound, a 6000 x 6000
// palette PNG, a 4000 x 3000 JPEG cut in half, an SVG that links to a large local picture, and
// 9,999 such shapes (within the element bound, over the paint bound); and, for comparison, the
// most costly SVG of translucent layers over the whole picture that the paint bound lets through.
// Each is imported on the main thread as the card does it; the end prints each median (aim: under
// 100 ms each).
#include "app/settings/LogoImport.h"

#include "bench/support/BenchSupport.h"
#include "platform/gui/SvgPaintCost.h"
#include "platform/gui/SvgSafety.h"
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
                  {"admitted-layers.svg", true}};
    for (const auto& input : inputs)
        benchmark::RegisterBenchmark(("BM_Import/" + std::string(input.name)).c_str(), BM_Import, input.name,
                                     input.imports)
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [name, milliseconds] : medians)
        std::printf("logo import of %s: %.1f ms on the main thread (aim: under 100 ms)\n", name.c_str(), milliseconds);
    return 0;
}
