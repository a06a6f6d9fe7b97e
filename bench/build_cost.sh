#!/usr/bin/env bash
# What a build costs in compiler time: the durations of a build folder's ninja edges (.ninja_log,
# the last run of each output) summed by the top folder of what they make (tests, app, platform,
# bench, ...), in CPU-minutes, largest first, with the total and the slowest units. Run it on a
# fresh build without a compiler cache for the figure of a clean clone:
#   cmake -S . -B build-cost -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
#   CCACHE_DISABLE=1 cmake --build build-cost && bench/build_cost.sh build-cost
#   bench/build_cost.sh [build folder (build)] [slowest units to list (10)]
set -euo pipefail
folder=${1:-build}
slowest=${2:-10}
log="$folder/.ninja_log"
[ -r "$log" ] || { echo "no ninja log in $folder (build it with Ninja first)" >&2; exit 1; }
awk -v slowest="$slowest" -v build="$(cd "$folder" && pwd)" '
  NR == 1 { next }
  {
    seconds = ($2 - $1) / 1000
    output = $4
    if (index(output, build "/") == 1) output = substr(output, length(build) + 2)  # automoc steps
    split(output, part, "/")
    top = (part[1] ~ /^(CMakeFiles|bundles)$/ || part[1] ~ /\./) ? "(top level)" : part[1]
    cost[top] += seconds
    total += seconds
    unit[$4] = seconds
  }
  END {
    printf "build cost of %s: %.1f CPU-minutes over %d edges\n", FILENAME, total / 60, NR - 1
    for (top in cost) printf "  %-12s %6.1f CPU-minutes\n", top, cost[top] / 60 | "sort -k2 -rn"
    close("sort -k2 -rn")
    print "slowest units:"
    for (name in unit) printf "  %6.1f s  %s\n", unit[name], name | ("sort -rn | head -" slowest)
  }' "$log"
