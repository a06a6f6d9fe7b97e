#!/usr/bin/env bash
# What a build costs in compiler time: the durations of a build folder's ninja edges (.ninja_log,
# the last run of each output, each edge once however many outputs it makes) summed by the top folder of what they make (tests, app, platform,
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
  { last[$4] = $0 }  # a later run of an output replaces the earlier one
  END {
    for (output in last) {
      split(last[output], field, "\t")
      # An edge that makes several outputs (a precompiled header and its listing, moc steps) has one
      # line per output: its time counts once.
      edge = field[1] " " field[2] " " field[5]
      if (edge in counted) continue
      counted[edge] = 1
      edges++
      seconds = (field[2] - field[1]) / 1000
      name = output
      if (index(name, build "/") == 1) name = substr(name, length(build) + 2)  # automoc steps
      split(name, part, "/")
      top = (part[1] ~ /^(CMakeFiles|bundles)$/ || part[1] ~ /\.|_autogen$/) ? "(top level)" : part[1]
      cost[top] += seconds
      total += seconds
      unit[output] = seconds
    }
    printf "build cost of %s: %.1f CPU-minutes over %d edges\n", FILENAME, total / 60, edges
    for (top in cost) printf "  %-12s %6.1f CPU-minutes\n", top, cost[top] / 60 | "sort -k2 -rn"
    close("sort -k2 -rn")
    print "slowest units:"
    for (name in unit) printf "  %6.1f s  %s\n", unit[name], name | ("sort -rn | head -" slowest)
  }' "$log"
