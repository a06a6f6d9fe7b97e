// Reading a generated 100,000-element array (integers, reals, text, dates and data in turn) through
// platform::Plist::parse, against a bare libplist parse of the same bytes that visits every element
// (plist_from_bin or plist_from_xml, then the array iterator), in binary and in XML. Each pair is
// interleaved in one loop and compared by medians; the end prints
// "ratio Plist::parse/libplist <format> = Xx" for each format.
#include "bench/support/BenchSupport.h"
#include "platform/core/Plist.h"

#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using benchsupport::microseconds;
using benchsupport::printRatio;
using benchsupport::reportMedian;
using platform::PlistNode;

constexpr int kElements = 100000;

PlistNode generatedArray() {
    platform::PlistArray items;
    items.reserve(kElements);
    for (int i = 0; i < kElements; ++i) {
        switch (i % 5) {
        case 0: items.emplace_back(std::int64_t{i} * 7919); break;
        case 1: items.emplace_back(i / 3.0); break;
        case 2: items.emplace_back("element " + std::to_string(i)); break;
        case 3: items.emplace_back(platform::PlistDate{700000000.0 + i}); break;
        default: items.emplace_back(platform::PlistData{std::to_string(i)}); break;
        }
    }
    return PlistNode(std::move(items));
}

// libplist's parse with every element visited, as a reader of the array would.
std::size_t bareParse(const std::string& bytes, bool binary) {
    plist_t root = nullptr;
    if (binary) plist_from_bin(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    else plist_from_xml(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    std::size_t visited = 0;
    plist_array_iter iterator = nullptr;
    plist_array_new_iter(root, &iterator);
    for (plist_t item = nullptr;; ++visited) {
        plist_array_next_item(root, iterator, &item);
        if (!item) break;
        benchmark::DoNotOptimize(plist_get_node_type(item));
    }
    std::free(iterator);
    plist_free(root);
    return visited;
}

void compare(benchmark::State& state, platform::Plist::Format format, const char* name) {
    const auto bytes = platform::Plist::write(generatedArray(), format);
    const bool binary = format == platform::Plist::Format::Binary;
    if (!bytes || bareParse(*bytes, binary) != kElements) {
        state.SkipWithError("cannot generate the array");
        return;
    }
    std::vector<double> ours, bare;
    for (auto _ : state) {
        ours.push_back(microseconds([&] { benchmark::DoNotOptimize(platform::Plist::parse(*bytes)); }));
        bare.push_back(microseconds([&] { benchmark::DoNotOptimize(bareParse(*bytes, binary)); }));
    }
    state.counters["bytes"] = static_cast<double>(bytes->size());
    printRatio(std::string("ratio Plist::parse/libplist ") + name, reportMedian(state, "plistParse_us", ours),
               reportMedian(state, "libplist_us", bare));
}

void BM_BinaryArray(benchmark::State& state) { compare(state, platform::Plist::Format::Binary, "binary"); }
void BM_XmlArray(benchmark::State& state) { compare(state, platform::Plist::Format::Xml, "XML"); }
BENCHMARK(BM_BinaryArray)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlArray)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
