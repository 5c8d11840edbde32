#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, -DQL_FUZZ=ON, in build-fuzz) and runs
# them.
#   scripts/fuzz.sh TARGET [SECONDS]   run one target (default 60 seconds)
#   scripts/fuzz.sh all [SECONDS]      run every target in turn
#   scripts/fuzz.sh list               name the targets
# Each target starts from its seed corpus fuzz/corpus/TARGET (read, never
# written) and a working corpus build-fuzz/corpus/TARGET that keeps what the
# runs found. A crash stops the run with status 1 and leaves the input as
# build-fuzz/artifacts/TARGET-crash-...; fix the fault and copy that file
# into fuzz/corpus/TARGET/ as a regression case. Every run prints the
# target, the seconds and the number of executions.
# QL_FUZZ_BUILD_DIR overrides the build folder, QL_JOBS the build's jobs.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${QL_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
JOBS="${QL_JOBS:-$(nproc)}"
TARGETS=(fuzz_projects_document fuzz_document_file fuzz_xmp_packet fuzz_page_range
         fuzz_file_name_template fuzz_settings_file fuzz_sla_document)

usage() { sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
[ $# -ge 1 ] || usage
what="$1"
seconds="${2:-60}"
if [ "$what" = list ]; then printf '%s\n' "${TARGETS[@]}"; exit 0; fi
case "$seconds" in ''|*[!0-9]*) echo "fuzz.sh: SECONDS must be a whole number" >&2; exit 2 ;; esac
if [ "$what" = all ]; then
  run=("${TARGETS[@]}")
else
  found=""
  for t in "${TARGETS[@]}"; do [ "$t" = "$what" ] && found=1; done
  [ -n "$found" ] || { echo "fuzz.sh: unknown target $what (scripts/fuzz.sh list)" >&2; exit 2; }
  run=("$what")
fi

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DQL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target ql_fuzzers

status=0
mkdir -p "$BUILD/artifacts"
for t in "${run[@]}"; do
  work="$BUILD/corpus/$t"
  mkdir -p "$work"
  log="$BUILD/$t.log"
  echo "=== $t: ${seconds} s"
  if ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     "$BUILD/fuzz/$t" "$work" "$ROOT/fuzz/corpus/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -max_len=65536 -print_final_stats=1 -artifact_prefix="$BUILD/artifacts/$t-" >"$log" 2>&1; then
    execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
    echo "$t: ran ${seconds} s, ${execs:-?} executions, no findings"
  else
    status=1
    echo "$t: FAILED, see $log" >&2
    grep -E '^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' "$log" >&2 || tail -n 30 "$log" >&2
  fi
done
exit $status
