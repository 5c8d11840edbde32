#!/usr/bin/env bash
# Makes the Debian package of the product (qlhost, qlserver, the plug-in, the
# extension-library stand-in and the manual pages) and prints its path.
#   scripts/package.sh [BUILD_DIR [OUT_DIR]]
#
# BUILD_DIR (default build-product/, the README's install build) is reused as
# it is configured when it holds a build; a new one is configured as a
# Release build of the product alone. The product's targets (ql_product) are
# brought up to date with scripts/run.sh's progress lines (the whole output
# in BUILD_DIR/package-build.log), installed under /usr into a staging
# folder, stripped, and packed with the files of packaging/debian/: the
# copyright, the changelog (its first entry must name the project's version)
# and the control stanza, whose Depends dpkg-shlibdeps computes from the
# binaries. The package goes to OUT_DIR (default BUILD_DIR/package) as
# quillonui_VERSION_ARCH.deb; install it with
#   sudo apt-get install ./build-product/package/quillonui_VERSION_ARCH.deb
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=run.sh
source "$ROOT/scripts/run.sh"  # build_progress
export QL_PROGRESS_NAME=package.sh
BUILD="${1:-$ROOT/build-product}"
OUT="${2:-$BUILD/package}"
JOBS="${QL_JOBS:-$(nproc)}"
PACKAGE=quillonui
DEBIAN_DIR="$ROOT/packaging/debian"

fail() {
  echo "package.sh: $*" >&2
  exit 1
}

"$ROOT/scripts/deps.sh"
mkdir -p "$BUILD"
BUILD="$(cd "$BUILD" && pwd)"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  echo "package.sh: configuring $BUILD (Release, the product alone)"
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQL_BUILD_TESTS=OFF \
    -DQL_BUILD_BENCHMARKS=OFF >"$BUILD/package-configure.log" 2>&1 \
    || { tail -n 40 "$BUILD/package-configure.log" >&2; fail "configuring failed; see $BUILD/package-configure.log"; }
else
  echo "package.sh: using the build in $BUILD ($(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$BUILD/CMakeCache.txt"))"
fi
VERSION="$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$BUILD/CMakeCache.txt")"
[ -n "$VERSION" ] || fail "$BUILD/CMakeCache.txt names no project version"
changelog_version="$(dpkg-parsechangelog -l "$DEBIAN_DIR/changelog" -S Version)"
[ "$changelog_version" = "$VERSION" ] \
  || fail "packaging/debian/changelog's first entry is $changelog_version, the project's version is $VERSION: add an entry"

echo "package.sh: building the product with $JOBS parallel jobs (QL_JOBS)"
if ! cmake --build "$BUILD" -j "$JOBS" --target ql_product 2>&1 \
    | build_progress "$BUILD/package-build.log" "${QL_PROGRESS_SECONDS:-10}"; then
  tail -n 40 "$BUILD/package-build.log" >&2
  fail "the build failed; the whole output is in $BUILD/package-build.log"
fi
echo "package.sh: built"

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
STAGE="$WORK/debian/$PACKAGE"
umask 022
DESTDIR="$STAGE" cmake --install "$BUILD" --prefix /usr >"$WORK/install.log" 2>&1 \
  || { cat "$WORK/install.log" >&2; fail "cmake --install failed"; }

# Debug symbols and the compiler's notes are dropped, as dh_strip does;
# libraries are not executable files.
elf_files=()
while IFS= read -r -d '' file; do
  case "$(file -b "$file")" in
    ELF*shared\ object*)
      strip --remove-section=.comment --remove-section=.note --strip-unneeded "$file"
      chmod 0644 "$file"
      elf_files+=("$file")
      ;;
    ELF*)
      strip --remove-section=.comment --remove-section=.note "$file"
      elf_files+=("$file")
      ;;
  esac
done < <(find "$STAGE" -type f -print0)
# An older file(1) calls a position-independent program a shared object.
for program in "$STAGE/usr/bin/qlserver" "$STAGE/usr/lib/$PACKAGE/qlhost"; do
  chmod 0755 "$program"
done

DOC="$STAGE/usr/share/doc/$PACKAGE"
install -D -m 0644 "$DEBIAN_DIR/copyright" "$DOC/copyright"
gzip -9 -n -c "$DEBIAN_DIR/changelog" >"$DOC/changelog.gz"
chmod 0644 "$DOC/changelog.gz"

# The libraries of usr/lib/quillonui are the package's own (found through
# the run path $ORIGIN): dpkg-shlibdeps needs no shlibs file for them.
mkdir -p "$STAGE/DEBIAN"
(
  cd "$WORK"
  cp "$DEBIAN_DIR/control" debian/control
  dpkg-shlibdeps -T"debian/$PACKAGE.substvars" -l"debian/$PACKAGE/usr/lib/$PACKAGE" "${elf_files[@]}"
  echo "misc:Depends=" >>"debian/$PACKAGE.substvars"
  dpkg-gencontrol -p"$PACKAGE" -v"$VERSION" -l"$DEBIAN_DIR/changelog" -cdebian/control \
    -T"debian/$PACKAGE.substvars" -P"debian/$PACKAGE" -f"$WORK/files"
) >"$WORK/control.log" 2>&1 || { cat "$WORK/control.log" >&2; fail "the control file could not be made"; }
(cd "$STAGE" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$STAGE/DEBIAN/md5sums"
chmod 0644 "$STAGE/DEBIAN/control" "$STAGE/DEBIAN/md5sums"

ARCH="$(sed -n 's/^Architecture: //p' "$STAGE/DEBIAN/control")"
mkdir -p "$OUT"
deb="$(cd "$OUT" && pwd)/${PACKAGE}_${VERSION}_${ARCH}.deb"
rm -f "$deb"
dpkg-deb --root-owner-group -Zxz --build "$STAGE" "$deb" >/dev/null
echo "$deb"
