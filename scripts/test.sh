#!/usr/bin/env bash
# Runs the whole test suite: installs what is missing, then builds and runs
# every test in the normal build (GCC, RelWithDebInfo), then again under
# AddressSanitizer+UBSan (clang, Debug) and under ThreadSanitizer (GCC,
# Debug; the uploads run on a worker thread), then runs each fuzz target for
# QL_FUZZ_SECONDS (20) seconds (scripts/fuzz.sh). Warnings are errors in the
# three test builds. The sanitizer build with clang keeps the code building
# with both compilers without a build of its own.
# Set QL_TEST_CONFIGS to choose a subset ("normal asan tsan fuzz").
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/deps.sh"

CONFIGS="${QL_TEST_CONFIGS:-normal asan tsan fuzz}"
JOBS="${QL_JOBS:-$(nproc)}"
status=0
for config in $CONFIGS; do
  case "$config" in
    normal) dir="$ROOT/build"; args=() ;;
    asan)   dir="$ROOT/build-asan"; args=(-DQL_SANITIZE=address -DQL_BUILD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug
                                      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
    tsan)   dir="$ROOT/build-tsan"; args=(-DQL_SANITIZE=thread -DQL_BUILD_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=Debug) ;;
    fuzz)
      echo "=== fuzz targets ==="
      "$ROOT/scripts/fuzz.sh" all "${QL_FUZZ_SECONDS:-20}" || status=1
      continue ;;
    *) echo "unknown test configuration: $config" >&2; exit 2 ;;
  esac
  echo "=== $config build ==="
  "$ROOT/scripts/build.sh" "$dir" "${args[@]}"
  echo "=== $config tests ==="
  # No test reaches the desktop's own keyring: the keyring tests start a
  # Secret Service of their own (tests/secrets/with-keyring.sh).
  if ! (cd "$dir" && env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --output-on-failure -j "$JOBS" --timeout 600); then
    status=1
  fi
done
exit $status
