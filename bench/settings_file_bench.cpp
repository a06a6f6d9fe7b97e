// The cost of NorvaSettingsFile::set (read, parse, change one member, serialise, atomic replace,
// log line) on a settings file of about 4 KB, against a bare write of the same bytes with the same
// durability: a temporary file, write, fsync, rename, fsync of the folder.
//
// The two are interleaved in one loop so that they see the same disk, and compared by their
// medians; the end prints "ratio set/bare = Xx" (aim: 1.3 or less).
#include "app/foundation/NorvaSettingsFile.h"

#include "bench/support/BenchSupport.h"
#include "platform/core/Json.h"
#include "platform/core/Paths.h"
#include "tests/support/ScratchEnvironment.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using benchsupport::microseconds;
using benchsupport::printRatio;
using benchsupport::reportMedian;

// About 4 KB of typical settings: strings, Booleans, whole numbers and fractions.
platform::Dictionary typicalSettings() {
    platform::Dictionary values{{"effect", platform::Value("com.norvaworks.savers.effect.quicksilver")},
                                {"tintColor", platform::Value("#FF8800")},
                                {"genericDesktop", platform::Value(false)}};
    for (int i = 0; values.size() < 140; ++i) {
        const std::string key = "effectOption" + std::to_string(i);
        switch (i % 3) {
        case 0: values.insert_or_assign(key, platform::Value(12.5 + i)); break;
        case 1: values.insert_or_assign(key, platform::Value(i % 2 == 0)); break;
        default: values.insert_or_assign(key, platform::Value("option-" + std::to_string(i))); break;
        }
    }
    return values;
}

// The same durability as the settings writer: the data, then the rename, reach the disk.
void bareDurableReplace(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".bench-tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0)
        std::abort();
    ::close(fd);
    if (::rename(temporary.c_str(), path.c_str()) != 0) std::abort();
    int folder = ::open(platform::Paths::parent(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || ::fsync(folder) != 0) std::abort();
    ::close(folder);
}

void BM_SetVersusBareReplace(benchmark::State& state) {
    testsupport::ScratchEnvironment env;
    const platform::Dictionary settings = typicalSettings();
    const std::string bytes = *platform::Json::writeObject(settings);
    const std::string bareFile = env.sharedFolder() + "/bare.json";
    NorvaSettingsFile::write(settings);

    std::vector<double> set, bare;
    int i = 0;
    for (auto _ : state) {
        set.push_back(microseconds([&] {
            if (!NorvaSettingsFile::set("dim", ++i % 100)) state.SkipWithError("set failed");
        }));
        bare.push_back(microseconds([&] { bareDurableReplace(bareFile, bytes); }));
    }
    state.counters["fileBytes"] = static_cast<double>(bytes.size());
    printRatio("ratio set/bare", reportMedian(state, "set_us", set), reportMedian(state, "bare_us", bare));
}
BENCHMARK(BM_SetVersusBareReplace)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
