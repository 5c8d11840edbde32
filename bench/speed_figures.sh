#!/usr/bin/env bash
# The speed figures of the projects tree, the idle tick and the host's
# start-up, each as a ratio, in one run. Run by hand after building (a
# Release build is the one to quote):
#
#   bench/speed_figures.sh [BUILD_DIR] [--million]        (default: build)
#
#   - the tree build against a bare SAX2 pass over the same file
#     (bench/speed_tree_bench: CPU, medians of alternating runs, and peak
#     memory per project); 1,000,000 projects only with --million;
#   - the host's idle tick (RunIdle over 10 ms of host time on the virtual
#     clock, with the plug-in's idle tasks installed) with and without the
#     Projects panel open, in instructions under callgrind: the difference of
#     idling 2,000 ms and 1,000 ms, divided by the 100 ticks between them;
#   - qlhost's start-up (`qlhost -e quit` and `qlhost --version`) in
#     instructions under callgrind, and the share the dynamic linker takes.
#
# Instruction counts need valgrind; without it the script says so and
# prints the tree figures alone. Each callgrind count is the median of three
# runs, the runs of the two idle set-ups alternating.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build"
MILLION=()
for arg in "$@"; do
  case "$arg" in
    --million) MILLION=(--million) ;;
    -*) echo "usage: $0 [BUILD_DIR] [--million]" >&2; exit 2 ;;
    *) BUILD="$arg" ;;
  esac
done
BIN="$BUILD/bin"
TREE="$BUILD/bench/speed_tree_bench"
for tool in "$TREE" "$BIN/qlhost"; do
  [ -x "$tool" ] || { echo "missing $tool (build first)" >&2; exit 2; }
done

WORK="$(mktemp -d /tmp/ql-speed-figures.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT

"$TREE" "${MILLION[@]}"

if ! command -v valgrind >/dev/null || ! command -v callgrind_annotate >/dev/null; then
  echo "valgrind is missing (apt-get install valgrind): no instruction counts for the idle tick and the start-up"
  exit 0
fi

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Total instructions callgrind counted (collected events only).
# callgrind ARGS... -- COMMAND...
callgrind_ir() {
  local out="$WORK/cg.out"
  local args=()
  while [ "$1" != "--" ]; do args+=("$1"); shift; done
  shift
  rm -rf "$out" "$WORK/home"
  mkdir -p "$WORK/home"
  HOME="$WORK/home" valgrind --tool=callgrind --callgrind-out-file="$out" "${args[@]}" "$@" \
    >"$WORK/cg.stdout" 2>"$WORK/cg.stderr" </dev/null || {
    echo "callgrind run failed: $*" >&2
    cat "$WORK/cg.stderr" >&2
    return 1
  }
  awk '/^(summary|totals):/ { print $2; exit }' "$out"
}

# One idle run: the host on the virtual clock, optionally with the panel open,
# idling MS milliseconds; only RunIdle's instructions are counted.
idle_ir() {
  local panel="$1" ms="$2"
  local config="$WORK/config-$panel"
  rm -rf "$config"
  mkdir -p "$config"
  local commands=(-e "clock set 09:00:00 2026-01-05")
  [ "$panel" = with ] && commands+=(-e "panel open")
  commands+=(-e "idle $ms" -e quit)
  callgrind_ir --collect-atstart=no "--toggle-collect=IdleScheduler::RunIdle*" -- \
    "$BIN/qlhost" --config-dir "$config" --password-store file "${commands[@]}"
}

declare -A ticks
for panel in without with; do ticks[$panel]=""; done
for run in 1 2 3; do
  for panel in without with; do
    short="$(idle_ir "$panel" 1000)"
    long="$(idle_ir "$panel" 2000)"
    ticks[$panel]+="$(((long - short) / 100)) "
    [ -n "${SPEED_VERBOSE:-}" ] && echo "  idle $panel panel: 1000 ms $short, 2000 ms $long" >&2
  done
done
without="$(echo "${ticks[without]}" | tr ' ' '\n' | grep . | median)"
with="$(echo "${ticks[with]}" | tr ' ' '\n' | grep . | median)"
awk -v a="$with" -v b="$without" 'BEGIN {
  printf "idle tick (10 ms): %d instructions with the Projects panel open, %d without: %.2fx (target: under 600 with it: %s)\n",
         a, b, (b > 0 ? a / b : 0), (a < 600 ? "met" : "NOT MET") }'

# Start-up: every instruction, and those of the dynamic linker's object.
startup() {
  local config="$WORK/config-startup"
  rm -rf "$config"
  mkdir -p "$config"
  local total
  total="$(callgrind_ir -- "$BIN/qlhost" --config-dir "$config" --password-store file "$@")"
  local linker
  linker="$(callgrind_annotate --inclusive=no "$WORK/cg.out" 2>/dev/null |
    awk '/\[.*ld-linux[^]]*\]/ { gsub(",", "", $1); s += $1 } END { print s + 0 }')"
  echo "$total $linker"
}
for what in "-e quit" "--version"; do
  totals=""
  linkers=""
  for run in 1 2 3; do
    # shellcheck disable=SC2086  # the options split on purpose
    read -r total linker < <(startup $what)
    totals+="$total"$'\n'
    linkers+="$linker"$'\n'
  done
  total="$(printf '%s' "$totals" | median)"
  linker="$(printf '%s' "$linkers" | median)"
  awk -v t="$total" -v l="$linker" -v w="$what" 'BEGIN {
    printf "start-up (qlhost %s): %d instructions, %d of them in the dynamic linker (%.0f%%); %.2fx the rest\n",
           w, t, l, (t > 0 ? 100 * l / t : 0), (t > l ? t / (t - l) : 0) }'
done
