# Shell helpers the benchmark scripts source: CPU and memory of process trees, and the
# min / median / max summaries of their rounds.
# measure() reads `seconds` and `warmup` (whole seconds) from the sourcing script.
ticks_per_second=$(getconf CLK_TCK)

# The process and all its descendants.
process_tree() {
  local pid=$1 child
  echo "$pid"
  for child in $(ps -o pid= --ppid "$pid" 2>/dev/null); do process_tree "$child"; done
}

# utime+stime of the trees of all the pids given, in clock ticks.
cpu_ticks() {
  local root pid total=0 fields
  for root in "$@"; do
    for pid in $(process_tree "$root"); do
      fields=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null) || continue
      set -- $fields
      total=$((total + ${12} + ${13}))  # fields 14 and 15 of stat, counted after the command name
    done
  done
  echo "$total"
}

# Rss and Pss of the pids given (each alone, not its tree), in KiB: "<rss> <pss>".
memory_kib_of() {
  local pid rss=0 pss=0 values
  for pid in "$@"; do
    values=$(awk '$1 == "Rss:" { r = $2 } $1 == "Pss:" { p = $2 } END { print r + 0, p + 0 }' \
      "/proc/$pid/smaps_rollup" 2>/dev/null) || continue
    set -- $values
    rss=$((rss + $1)) pss=$((pss + $2))
  done
  echo "$rss $pss"
}

# Rss and Pss of the tree, in KiB: "<rss> <pss>".
memory_kib() { memory_kib_of $(process_tree "$1"); }

# Rss and Pss of the descendants only, in KiB: "<rss> <pss>".
descendants_memory_kib() { memory_kib_of $(process_tree "$1" | tail -n +2); }

# Measures a running process tree for `seconds` after the warm-up. CPU counts the tree of the first
# pid and those of any further pids given (an X server the program draws on); memory only the first
# tree. Sets cpu_percent (a share of one core), rss_mib and pss_mib (means of one sample a second),
# child_rss_mib and child_pss_mib (the same for the first pid's descendants alone), and own_rss_mib
# and own_pss_mib (the first pid alone).
measure() {
  local pid=$1 start_ticks end_ticks start_ns end_ns memory children
  local rss_sum=0 pss_sum=0 child_rss_sum=0 child_pss_sum=0 own_rss_sum=0 own_pss_sum=0 samples=0 own
  sleep "$warmup"
  start_ticks=$(cpu_ticks "$@")
  start_ns=$(date +%s%N)
  for _ in $(seq "$seconds"); do
    sleep 1
    memory=($(memory_kib "$pid"))
    children=($(descendants_memory_kib "$pid"))
    own=($(memory_kib_of "$pid"))
    rss_sum=$((rss_sum + memory[0])) pss_sum=$((pss_sum + memory[1]))
    child_rss_sum=$((child_rss_sum + children[0])) child_pss_sum=$((child_pss_sum + children[1]))
    own_rss_sum=$((own_rss_sum + own[0])) own_pss_sum=$((own_pss_sum + own[1]))
    samples=$((samples + 1))
  done
  end_ticks=$(cpu_ticks "$@")
  end_ns=$(date +%s%N)
  cpu_percent=$(awk -v t=$((end_ticks - start_ticks)) -v hz="$ticks_per_second" -v ns=$((end_ns - start_ns)) \
    'BEGIN { printf "%.1f", 100 * t / hz / (ns / 1e9) }')
  rss_mib=$(mean_mib "$rss_sum" "$samples")
  pss_mib=$(mean_mib "$pss_sum" "$samples")
  child_rss_mib=$(mean_mib "$child_rss_sum" "$samples")
  child_pss_mib=$(mean_mib "$child_pss_sum" "$samples")
  own_rss_mib=$(mean_mib "$own_rss_sum" "$samples")
  own_pss_mib=$(mean_mib "$own_pss_sum" "$samples")
}

mean_mib() { awk -v kib="$1" -v n="$2" 'BEGIN { printf "%.1f", kib / n / 1024 }'; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }

# "min median max" of the numbers given.
spread() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
  m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%s %s %s", v[1], m, v[NR] }'; }

# One line of the summary: "<what> engine min/median/max, peer min/median/max, ratio of medians".
# Takes the name of two arrays of figures.
summary_line() {
  local what=$1 engine_spread peer_spread
  local -n engine_figures=$2 peer_figures=$3
  engine_spread=($(spread "${engine_figures[@]}"))
  peer_spread=($(spread "${peer_figures[@]}"))
  printf '  %-4s engine %s / %s / %s, peer %s / %s / %s, ratio of medians %s\n' "$what" \
    "${engine_spread[@]}" "${peer_spread[@]}" "$(ratio "${engine_spread[1]}" "${peer_spread[1]}")"
}
