#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over the project's sources in
# a build folder's compile database; any finding is an error.
#   scripts/tidy.sh [BUILD_DIR] [source files...]
# The build folder is configured when it has no compile database yet; with
# no files given, every source of the database is checked (a few minutes per
# core). A clang build's database is best (clang-tidy parses as clang does).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${1:-$ROOT/build-tidy}"
shift || true
JOBS="${QL_JOBS:-$(nproc)}"
if ! command -v clang-tidy >/dev/null; then
  echo "tidy.sh: clang-tidy is missing (Debian package clang-tidy)" >&2
  exit 2
fi
if [ ! -f "$BUILD_DIR/compile_commands.json" ]; then
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
if [ $# -eq 0 ]; then
  # The project's own sources; the FTP test server's Python and generated
  # files have no entries.
  mapfile -t files < <(python3 -c '
import json, sys
for e in json.load(open(sys.argv[1])):
    f = e["file"]
    if f.startswith(sys.argv[2] + "/") and "/_deps/" not in f:
        print(f)' "$BUILD_DIR/compile_commands.json" "$ROOT" | sort -u)
else
  files=("$@")
fi
printf '%s\n' "${files[@]}" | xargs -P "$JOBS" -n 4 clang-tidy -p "$BUILD_DIR" --quiet
