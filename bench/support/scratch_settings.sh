# shellcheck shell=bash
# Sourced by the benchmarks that run Lumora.saver in a scratch system.

# A scratch home and system root whose settings file chooses the effect, over the generic desktop
# picture with a grade of dim and tint.
#   prepare <effect identifier> <folder>
prepare() {
  local effect_id=$1 place=$2
  mkdir -p "$place/home" "$place/system/Users/Shared/NorvaSavers"
  printf '{"effect": "%s", "genericDesktop": true, "dim": 30, "tintEnabled": true, "tintStrength": 40}\n' \
    "$effect_id" >"$place/system/Users/Shared/NorvaSavers/settings.json"
}
