#pragma once
// Our work against its peer, timed in turn in the same loop and read as consecutive rounds: each
// round's medians and their ratio, printed as min/median/max over the rounds, so that one slow
// stretch of a loaded machine shows as a spread instead of moving the one figure.
#include "bench/support/BenchSupport.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace benchsupport {

// The smallest, the middle and the largest of `values`.
struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;

    static Spread of(const std::vector<double>& values) {
        if (values.empty()) return {};
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        return {*low, benchsupport::median(values), *high};
    }
};

// The medians of `samples` split into `rounds` consecutive rounds of equal size (the rest of the
// division is left out); none when there are fewer samples than rounds.
inline std::vector<double> roundMedians(const std::vector<double>& samples, int rounds) {
    std::vector<double> medians;
    const std::size_t size = rounds > 0 ? samples.size() / static_cast<std::size_t>(rounds) : 0;
    if (size == 0) return medians;
    for (int round = 0; round < rounds; ++round) {
        const auto first = samples.begin() + static_cast<std::ptrdiff_t>(round * size);
        medians.push_back(benchsupport::median(std::vector<double>(first, first + static_cast<std::ptrdiff_t>(size))));
    }
    return medians;
}

// "<label>: ours min/median/max a/b/c us, peer d/e/f us, ratio g/h/ix over N rounds": per round the
// median of `ours` and of `peer` (sampled in turn, one of each per step) and their ratio.
inline void printRounds(const std::string& label, const std::vector<double>& ours, const std::vector<double>& peer,
                        int rounds) {
    const std::vector<double> oursMedians = roundMedians(ours, rounds);
    const std::vector<double> peerMedians = roundMedians(peer, rounds);
    std::vector<double> ratios;
    for (std::size_t round = 0; round < std::min(oursMedians.size(), peerMedians.size()); ++round)
        if (peerMedians[round] > 0) ratios.push_back(oursMedians[round] / peerMedians[round]);
    const Spread o = Spread::of(oursMedians), p = Spread::of(peerMedians), r = Spread::of(ratios);
    std::printf("%s: ours min/median/max %.0f/%.0f/%.0f us, peer %.0f/%.0f/%.0f us, ratio %.2f/%.2f/%.2fx over %zu rounds\n",
                label.c_str(), o.min, o.median, o.max, p.min, p.median, p.max, r.min, r.median, r.max, ratios.size());
}

}  // namespace benchsupport
