#!/usr/bin/env bash
# The product alone (-DQL_BUILD_TESTS=OFF) configures where neither
# GoogleTest nor Benchmark can be found, and its build makes the programs,
# the plug-in, the extension-library stand-in and nothing that needs them.
#   check_product_only.sh SOURCE_DIR
set -euo pipefail
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cmake -S "$1" -B "$WORK" -G Ninja -DQL_BUILD_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$WORK/configure.log" 2>&1 \
  || { cat "$WORK/configure.log"; exit 1; }
ninja -C "$WORK" -t targets all >"$WORK/targets"
for target in bin/qlhost bin/qlserver bin/libquillonui.so bin/Frameworks/PlugPlug.framework/Versions/A/PlugPlug; do
  grep -q "^$target:" "$WORK/targets" || { echo "no $target in the product's build" >&2; exit 1; }
done
if grep -iE 'gtest|gmock|benchmark' "$WORK/build.ninja" | head -n 3 | grep .; then
  echo "the product's build needs GoogleTest or Benchmark" >&2
  exit 1
fi
echo "product only: configures and builds without GoogleTest or Benchmark"
