#!/usr/bin/env bash
# Installs the product of a build and runs it from where it was installed:
#   check_install.sh install BUILD_DIR VERSION   cmake --install into a scratch prefix
#   check_install.sh package BUILD_DIR VERSION   the Debian package (CPack DEB), taken
#                                                apart with dpkg-deb -x into a scratch root
# From there: qlhost --version and qlserver --version, the manual pages (each
# long option of --help in its page), the programs' run paths (nothing of the
# build tree), About (with the version), and the main job's session
# (scripts/run_session.sh) of the installed qlhost against the installed
# qlserver, which loads the plug-in and the extension-library stand-in from
# the installed program's folder. Exits 77 (skipped) for "package" when
# cpack, dpkg-deb or dpkg-shlibdeps is missing.
set -euo pipefail
MODE="$1"
BUILD="$(cd "$2" && pwd)"
VERSION="$3"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "check_install.sh: $*" >&2
  exit 1
}

case "$MODE" in
  install)
    cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" || { cat "$WORK/install.log"; exit 1; }
    PREFIX="$WORK/prefix"
    ;;
  package)
    for tool in cpack dpkg-deb dpkg-shlibdeps; do
      command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
    done
    # The package of this build, made as scripts/package.sh makes it.
    (cd "$BUILD" && cpack -G DEB -B "$WORK/package" -D CPACK_PACKAGING_INSTALL_PREFIX=/usr >"$WORK/cpack.log" 2>&1) \
      || { cat "$WORK/cpack.log"; fail "cpack failed"; }
    deb="$(ls "$WORK"/package/*.deb)"
    depends="$(dpkg-deb -f "$deb" Depends)"
    echo "Depends: $depends"
    for lib in libc6 libstdc++6 libxerces-c libcurl libedit libcairo2 libexempi libglib2.0-0 libsecret-1-0; do
      [[ "$depends" == *"$lib"* ]] || fail "the package's dependencies lack $lib"
    done
    [ "$(dpkg-deb -f "$deb" Version)" = "$VERSION" ] || fail "the package's version is not $VERSION"
    dpkg-deb -x "$deb" "$WORK/root"
    PREFIX="$WORK/root/usr"
    ;;
  *) fail "unknown mode $MODE" ;;
esac

QLHOST="$PREFIX/bin/qlhost"
QLSERVER="$PREFIX/bin/qlserver"
[ -L "$QLHOST" ] || fail "bin/qlhost is not a link to the program folder"
[ "$("$QLHOST" --version)" = "qlhost $VERSION" ] || fail "qlhost --version: $("$QLHOST" --version)"
[ "$("$QLSERVER" --version)" = "qlserver $VERSION" ] || fail "qlserver --version: $("$QLSERVER" --version)"
echo "versions: qlhost $VERSION, qlserver $VERSION"

# Nothing installed runs from the build tree.
for file in "$PREFIX"/lib/quillonui/qlhost "$PREFIX"/lib/quillonui/*.so "$QLSERVER"; do
  if readelf -d "$file" | grep -E 'R(UN)?PATH' | grep -q "$BUILD"; then
    fail "$file has a run path into the build tree"
  fi
done

# The Scribus scripts are in the program folder, where qlhost looks for its
# export worker, and the Script menu's script finds qlhost beside them.
for script in export_worker.py open_in_quillon.py; do
  [ -f "$PREFIX/lib/quillonui/scribus/$script" ] || fail "no Scribus script lib/quillonui/scribus/$script"
done
[ -x "$PREFIX/lib/quillonui/scribus/../qlhost" ] || fail "the Scribus scripts have no qlhost in the folder above them"
if [ "$MODE" = package ]; then
  [ "$(dpkg-deb -f "$deb" Suggests)" = "scribus" ] || fail "the package does not suggest scribus"
fi
echo "Scribus scripts: in lib/quillonui/scribus"

# Each long option of a program's --help is in its manual page.
for program in qlhost qlserver; do
  page="$PREFIX/share/man/man1/$program.1.gz"
  [ -f "$page" ] || fail "no manual page $page"
  for option in $("$PREFIX/bin/$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    zcat "$page" | grep -qF -- "${option//-/\\-}" || fail "$program.1 does not list $option"
  done
done
echo "manual pages: every option listed"

export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data"
about="$("$QLHOST" --password-store file -e "menu run offset=0")"
[[ "$about" == *" Version $VERSION"* ]] || fail "About does not show the version: $about"
echo "About: $about"

# The main job's session on the installed programs (bin/qlhost, bin/qlserver).
"$ROOT/scripts/run_session.sh" "$PREFIX" >"$WORK/session.out" 2>&1 \
  || { cat "$WORK/session.out"; fail "the main job's session failed on the installed programs"; }
for expected in "Spring Cover" "overview: ready" "== Arrived in the folder sent:"; do
  grep -qF -- "$expected" "$WORK/session.out" || { cat "$WORK/session.out"; fail "the session's output lacks \"$expected\""; }
done
echo "session: the main job's ran from $PREFIX"
