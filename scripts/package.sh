#!/usr/bin/env bash
# Makes the Debian package of the product (qlhost, qlserver, the plug-in, the
# extension-library stand-in and the manual pages), with CPack: a Release
# build without tests or benchmarks in build-package/ (or BUILD_DIR), whose
# package's dependencies dpkg-shlibdeps finds. Prints the package's path.
#   scripts/package.sh [BUILD_DIR]
# Install it with: apt install ./build-package/package/quillonui_VERSION_ARCH.deb
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build-package}"
JOBS="${QL_JOBS:-$(nproc)}"
"$ROOT/scripts/deps.sh"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQL_BUILD_TESTS=OFF \
  -DQL_BUILD_BENCHMARKS=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$BUILD" -j "$JOBS"
rm -f "$BUILD"/package/*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
ls "$BUILD"/package/*.deb
