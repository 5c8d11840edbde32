#!/usr/bin/env bash
# Configures and builds one configuration, with warnings as errors.
#   scripts/build.sh [BUILD_DIR] [extra cmake arguments...]
# The extra arguments come last and so win over the defaults here
# (e.g. -DQL_WERROR=OFF).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${1:-$ROOT/build}"
shift || true
JOBS="${QL_JOBS:-$(nproc)}"
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DQL_WERROR=ON "$@" >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"
