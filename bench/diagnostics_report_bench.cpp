// Diagnostics::report() over a 10 MB unified log file, 200 desktop snapshots and an installed saver,
// against a bare program doing the same reads: the log file's last 2 MB, the folder listing with
// each picture's size from its header (QImageReader), and the saver's signature check. The two are
// interleaved and compared by their medians; the end prints "ratio report/bare reads = Xx"
// (aim: 1.5 or less).
#include "app/diagnostics/Diagnostics.h"
#include "app/diagnostics/DiagnosticsLog.h"

#include "app/system/InstallerInstall.h"
#include "app/system/InstallerPaths.h"
#include "bench/support/BenchSupport.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "shared/SharedFolder.h"
#include "tests/support/ScratchEnvironment.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSnapshots = 200;
constexpr std::size_t kLogBytes = 10u * 1024u * 1024u;

std::string jpeg(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 80);
    return bytes.toStdString();
}

void writeFixture() {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::string log;
    for (int i = 0; log.size() < kLogBytes; ++i)
        log += now.addSecs(-5 * 3600 + i / 5).toString(Qt::ISODateWithMs).toStdString() +
               " 4242 default com.norvaworks.savers[helper] helper set laserMessage=line " + std::to_string(i) +
               " of a long log\n";
    testsupport::writeFile(platform::LogFile::path(), log);
    const std::string picture = jpeg(1440, 900);
    for (int i = 0; i < kSnapshots; ++i)
        testsupport::writeFile(SharedFolder::snapshots() + "/" + std::to_string(100 + i) + ".jpg", picture);
    const std::string saver = Installer::installedURL();
    testsupport::writeFile(saver + "/Contents/Info.plist",
                           "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleVersion</key>"
                           "<string>42</string></dict></plist>");
    for (int i = 0; i < 13; ++i)
        testsupport::writeFile(saver + "/Contents/Resources/Effects/e" + std::to_string(i) + ".effect/x", "");
}

std::size_t bareReads() {
    std::size_t seen = 0;
    const int fd = ::open(platform::LogFile::path().c_str(), O_RDONLY | O_CLOEXEC);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    std::string tail(Diagnostics::kLogTailBytes, '\0');
    seen += static_cast<std::size_t>(::pread(fd, tail.data(), tail.size(), size - static_cast<off_t>(tail.size())));
    ::close(fd);
    const std::string folder = SharedFolder::snapshots();
    for (const auto& name : platform::Files::listFolder(folder))
        seen += static_cast<std::size_t>(QImageReader(QString::fromStdString(folder + "/" + name)).size().width());
    seen += Installer::signatureValid(Installer::installedURL()) ? 1 : 0;
    return seen;
}

void BM_ReportVersusBareReads(benchmark::State& state) {
    const auto facts = Diagnostics::gatherMainThreadFacts();
    std::vector<double> report, bare;
    for (auto _ : state) {
        report.push_back(benchsupport::microseconds([&] { benchmark::DoNotOptimize(Diagnostics::report(facts)); }));
        bare.push_back(benchsupport::microseconds([&] { benchmark::DoNotOptimize(bareReads()); }));
    }
    const double reportMedian = benchsupport::reportMedian(state, "report_us", report);
    const double bareMedian = benchsupport::reportMedian(state, "bareReads_us", bare);
    benchsupport::printRatio("ratio report/bare reads", reportMedian, bareMedian);
}
BENCHMARK(BM_ReportVersusBareReads)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::defaultToOffscreen();
    QGuiApplication application(argc, argv);
    testsupport::ScratchEnvironment scratch;
    writeFixture();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
