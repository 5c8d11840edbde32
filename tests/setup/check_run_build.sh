#!/usr/bin/env bash
# scripts/run.sh's build, without building:
# - its progress filter: a line per build step ([N/TOTAL]), every line of the
#   build's output in the log, a last line without its line end too; and a
#   failing build's status reaches run.sh through the pipe;
# - its target list: against BUILD_DIR's build.ninja, the targets exist, make
#   the programs and libraries the main job's session runs, and need none of
#   the tests, benchmarks, GoogleTest or Benchmark.
#   check_run_build.sh BUILD_DIR
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=/dev/null
source "$ROOT/scripts/run.sh"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "check_run_build.sh: $*" >&2
  exit 1
}

printf '[1/3] Building a\nwarning: something\n[2/3] Building b\n[3/3] Linking c' \
  | build_progress "$WORK/log" 0 >"$WORK/out"
[ "$(cat "$WORK/out")" = "$(printf 'run.sh: building, step %s\n' 1/3 2/3 3/3)" ] \
  || fail "progress lines: $(cat "$WORK/out")"
[ "$(cat "$WORK/log")" = "$(printf '[1/3] Building a\nwarning: something\n[2/3] Building b\n[3/3] Linking c')" ] \
  || fail "build log: $(cat "$WORK/log")"
if (exit 3) | build_progress "$WORK/log" 0; then fail "a failed build passed the filter as a success"; fi
echo "progress: a line per step, the whole output in the log"

# shellcheck disable=SC2046
ninja -C "$BUILD" -t commands $(main_job_targets) >"$WORK/commands" || fail "unknown targets: $(main_job_targets)"
for output in bin/qlhost bin/qlserver bin/libquillonui.so bin/Frameworks/PlugPlug.framework/Versions/A/PlugPlug; do
  grep -qF -- "-o $output " "$WORK/commands" || fail "the targets do not make $output"
done
if grep -E 'gtest|gmock|benchmark|/tests/|/bench/' "$WORK/commands" | head -n 3 | grep .; then
  fail "the targets need tests or benchmarks"
fi
echo "targets: $(main_job_targets), $(wc -l <"$WORK/commands") of $(ninja -C "$BUILD" -t commands | wc -l) build steps"
