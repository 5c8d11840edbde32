#!/usr/bin/env bash
# Installs the product of a build and runs it from where it was installed:
#   check_install.sh install BUILD_DIR VERSION   cmake --install into a scratch prefix
#   check_install.sh package BUILD_DIR VERSION   the Debian package (scripts/package.sh),
#                                                its control fields, contents and lintian's
#                                                verdict, then taken apart with dpkg-deb -x
#                                                into a scratch root
# From there: qlhost --version and qlserver --version, the manual pages (each
# long option of --help in its page), the programs' run paths (nothing of the
# build tree), About (with the version), and the main job's session
# (scripts/run_session.sh) of the installed qlhost against the installed
# qlserver, which loads the plug-in and the extension-library stand-in from
# the installed program's folder, whose programs and libraries are stripped.
# Exits 77 (skipped) for "package" when dpkg-deb or dpkg-shlibdeps is
# missing.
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

# The package's control fields, contents and lintian's verdict.
check_package() {
  local deb="$1" field depends lib description control_files
  [ "$(dpkg-deb -f "$deb" Version)" = "$VERSION" ] || fail "the package's version is not $VERSION"
  [[ "$(dpkg-deb -f "$deb" Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] \
    || fail "the maintainer has no address: $(dpkg-deb -f "$deb" Maintainer)"
  depends="$(dpkg-deb -f "$deb" Depends)"
  echo "Depends: $depends"
  for lib in libc6 libstdc++6 libxerces-c libcurl libedit libcairo2 libexempi libglib2.0-0 libsecret-1-0; do
    [[ "$depends" == *"$lib"* ]] || fail "the package's dependencies lack $lib"
  done
  [[ "$(dpkg-deb -f "$deb" Recommends)" == *scribus* ]] || fail "the package does not recommend scribus"
  # (Whole outputs are read into variables: under pipefail, a reader that
  # stops early, head or grep -q, would fail the writer's pipe.)
  description="$(dpkg-deb -f "$deb" Description)"
  field="${description%%$'\n'*}"
  [ "${#field}" -lt 80 ] || fail "the description's first line is ${#field} characters long"
  [ "$(wc -l <<<"$description")" -gt 3 ] || fail "the description has no extended text"
  # No maintainer scripts: the libraries are private, found through the
  # run path, and need no ldconfig.
  control_files="$(dpkg-deb --ctrl-tarfile "$deb" | tar -t)"
  grep -qE 'postinst|postrm|preinst|prerm|triggers' <<<"$control_files" \
    && fail "the package has maintainer scripts or triggers: $control_files"
  dpkg-deb -c "$deb" >"$WORK/contents"
  for file in ./usr/bin/qlserver ./usr/bin/qlhost ./usr/lib/quillonui/qlhost ./usr/lib/quillonui/libquillonui.so \
      ./usr/lib/quillonui/libhostsdk.so ./usr/lib/quillonui/Frameworks/PlugPlug.framework/Versions/A/PlugPlug \
      ./usr/share/man/man1/qlhost.1.gz ./usr/share/man/man1/qlserver.1.gz \
      ./usr/share/doc/quillonui/copyright ./usr/share/doc/quillonui/changelog.gz; do
    grep -qE " $file( ->|$)" "$WORK/contents" || { cat "$WORK/contents"; fail "the package lacks $file"; }
  done
  grep -v ' root/root ' "$WORK/contents" && fail "files not owned by root"
  # lintian: no error or warning (a tag the package overrides is not shown).
  # A sanitizer build's binaries are not what a user installs: their verdict
  # is not asked.
  if grep -qE '^QL_SANITIZE:[A-Z]*=.+' "$BUILD/CMakeCache.txt"; then
    echo "lintian: not run on a sanitizer build"
    return
  fi
  if ! lintian --fail-on error,warning --display-level '>=warning' "$deb" >"$WORK/lintian.log" 2>&1; then
    cat "$WORK/lintian.log"
    fail "lintian does not accept the package"
  fi
  echo "lintian: accepted$( [ -s "$WORK/lintian.log" ] && echo ": $(cat "$WORK/lintian.log")")"
}

case "$MODE" in
  install)
    cmake --install "$BUILD" --prefix "$WORK/prefix" >"$WORK/install.log" || { cat "$WORK/install.log"; exit 1; }
    PREFIX="$WORK/prefix"
    ;;
  package)
    for tool in dpkg-deb dpkg-shlibdeps; do
      command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
    done
    command -v lintian >/dev/null || fail "no lintian (scripts/deps.sh installs it)"
    # The package of this build, made by scripts/package.sh (which finds the
    # build up to date).
    QL_PROGRESS_SECONDS=0 "$ROOT/scripts/package.sh" "$BUILD" "$WORK/package" >"$WORK/package.log" 2>&1 \
      || { cat "$WORK/package.log"; fail "scripts/package.sh failed"; }
    grep -q "^package.sh: building, step" "$WORK/package.log" || grep -q "^package.sh: built" "$WORK/package.log" \
      || { cat "$WORK/package.log"; fail "scripts/package.sh printed no progress lines"; }
    deb="$(tail -n 1 "$WORK/package.log")"
    [ "$deb" = "$WORK/package/quillonui_${VERSION}_$(dpkg --print-architecture).deb" ] \
      || fail "scripts/package.sh printed $deb, not the package's path"
    check_package "$deb"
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
# The package's programs and libraries are stripped; the private libraries
# are found through RUNPATH $ORIGIN (no ldconfig, no RPATH).
if [ "$MODE" = package ]; then
  for file in "$PREFIX"/lib/quillonui/qlhost "$PREFIX"/lib/quillonui/*.so "$QLSERVER" \
      "$PREFIX"/lib/quillonui/Frameworks/PlugPlug.framework/Versions/A/PlugPlug; do
    [[ "$(file -b "$file")" == *", stripped"* ]] || fail "$file is not stripped: $(file -b "$file")"
  done
  for file in "$PREFIX"/lib/quillonui/qlhost "$PREFIX"/lib/quillonui/libquillonui.so; do
    dynamic="$(readelf -d "$file")"
    grep -q 'RUNPATH.*\[\$ORIGIN\]' <<<"$dynamic" || fail "$file has no RUNPATH \$ORIGIN"
    grep -q '(RPATH)' <<<"$dynamic" && fail "$file has an RPATH"
  done
  echo "binaries: stripped, RUNPATH \$ORIGIN"
fi

# The Scribus scripts are in the program folder, where qlhost looks for its
# export worker, and the Script menu's script finds qlhost beside them.
for script in export_worker.py open_in_quillon.py; do
  [ -f "$PREFIX/lib/quillonui/scribus/$script" ] || fail "no Scribus script lib/quillonui/scribus/$script"
done
[ -x "$PREFIX/lib/quillonui/scribus/../qlhost" ] || fail "the Scribus scripts have no qlhost in the folder above them"
echo "Scribus scripts: in lib/quillonui/scribus"

# Each long option of a program's --help is in its manual page.
for program in qlhost qlserver; do
  page="$PREFIX/share/man/man1/$program.1.gz"
  [ -f "$page" ] || fail "no manual page $page"
  text="$(zcat "$page")"
  for option in $("$PREFIX/bin/$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "${option//-/\\-}" <<<"$text" || fail "$program.1 does not list $option"
  done
  warnings="$(man --warnings -l "$page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "man --warnings -l $program.1: $warnings"
done
echo "manual pages: every option listed, no warnings"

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
