#!/usr/bin/env bash
# Installs the product of a build and runs it from where it was installed:
#   check_install.sh install BUILD_DIR VERSION   cmake --install into a scratch prefix
#   check_install.sh package BUILD_DIR VERSION   the Debian package (CPack DEB), taken
#                                                apart with dpkg-deb -x into a scratch root
# From there: qlhost --version and qlserver --version, the manual pages (each
# long option of --help in its page), the programs' run paths (nothing of the
# build tree), and a short session of the installed qlhost against the
# installed qlserver: log in, download the projects, About (with the
# version), and the group overview extension panel (the extension-library
# stand-in beside the installed program). Exits 77 (skipped) for "package"
# when cpack, dpkg-deb or dpkg-shlibdeps is missing.
set -euo pipefail
MODE="$1"
BUILD="$(cd "$2" && pwd)"
VERSION="$3"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
WORK="$(mktemp -d)"
SERVER_PID=""
cleanup() {
  if [ -n "$SERVER_PID" ]; then
    kill "$SERVER_PID" 2>/dev/null || true
    wait "$SERVER_PID" 2>/dev/null || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT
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

# Each long option of a program's --help is in its manual page.
for program in qlhost qlserver; do
  page="$PREFIX/share/man/man1/$program.1.gz"
  [ -f "$page" ] || fail "no manual page $page"
  for option in $("$PREFIX/bin/$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    zcat "$page" | grep -qF -- "${option//-/\\-}" || fail "$program.1 does not list $option"
  done
done
echo "manual pages: every option listed"

# A short session of the installed programs.
cp -r "$ROOT/samples/server" "$WORK/server"
"$QLSERVER" --data "$WORK/server" --port 0 >"$WORK/server.out" &
SERVER_PID=$!
URL=""
for _ in $(seq 1 200); do
  URL="$(head -n 1 "$WORK/server.out")"
  [ -z "$URL" ] || break
  kill -0 "$SERVER_PID" 2>/dev/null || break
  sleep 0.05
done
[ -n "$URL" ] || fail "the installed qlserver did not start"
export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data"
cd "$WORK"
"$QLHOST" --password-store file -e "prefs set ServerURL $URL" - >"$WORK/session.out" 2>&1 <<'SESSION' \
  || { cat "$WORK/session.out"; fail "the installed qlhost's session failed"; }
prefs dialog
dialog set username designer
dialog set password proof123
dialog ok
server projects
projects tree
menu run offset=0
panel open
panel press overview
overview
SESSION
cat "$WORK/session.out"
for expected in "Spring Cover" "Version $VERSION" "overview: ready" "overview: address $URL"; do
  grep -qF -- "$expected" "$WORK/session.out" || fail "the session's output lacks \"$expected\""
done
echo "session: ran from $PREFIX"
