#!/usr/bin/env bash
# The product's main job against built binaries: starts the test Quillon
# server on a copy of the sample data, runs the qlhost session
# samples/session.qlh against it in a folder of its own, and lists what
# arrived at the server and in the folder sent, the status changes the server
# recorded and the diagnostic log. Exits with the first failure's status (the
# session's own included). scripts/run.sh builds and then runs this; the
# test house_main_job runs it against the build under test.
#
#   scripts/run_session.sh [BUILD_DIR]   (default: $QL_BUILD_DIR, else build)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-${QL_BUILD_DIR:-$ROOT/build}}" && pwd)"

# A session of its own: settings, plug-in folder and server data in a fresh
# folder, so the user's own stay untouched.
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
export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data"

# The test Quillon server on a free port; its first output line is its address.
cp -r "$ROOT/samples/server" "$WORK/server"
# The studio moved its pictures from "Old Jobs" to "New Jobs" in the session's
# folder: the server tells the designer's plug-in to relink them.
mkdir -p "$WORK/session/Old Jobs" "$WORK/session/New Jobs"
printf 'cover picture\n' >"$WORK/session/Old Jobs/cover photo.tif"
cp "$WORK/session/Old Jobs/cover photo.tif" "$WORK/session/New Jobs/"
# A Scribus document whose picture the studio moved the same way.
cp "$ROOT/samples/Brochure.sla" "$WORK/session/"
cp "$ROOT/samples/Old Jobs/brochure photo.png" "$WORK/session/New Jobs/"
printf '\nuserreplacepaths designer %s/|%s/\n' "$WORK/session/Old Jobs" "$WORK/session/New Jobs" \
  >>"$WORK/server/data.txt"
"$BUILD/bin/qlserver" --data "$WORK/server" --port 0 >"$WORK/server.out" &
SERVER_PID=$!
URL=""
for _ in $(seq 1 200); do
  if [ "$(wc -l <"$WORK/server.out")" -ge 1 ]; then
    URL="$(head -n 1 "$WORK/server.out")"
    break
  fi
  if ! kill -0 "$SERVER_PID" 2>/dev/null; then break; fi
  sleep 0.05
done
if [ -z "$URL" ]; then
  echo "run_session.sh: the test Quillon server did not start" >&2
  exit 1
fi

# The session's own folder: the sample PDF, the document it makes and the
# folder it sends to.
mkdir -p "$WORK/session/sent"
cp "$ROOT/samples/sample.pdf" "$WORK/session/"
cd "$WORK/session"
"$BUILD/bin/qlhost" -e "prefs set ServerURL $URL" "$ROOT/samples/session.qlh"

echo "== Arrived at the server for Spring Cover (project 101):"
ls "$WORK/server/uploads/101"
echo "== Arrived in the folder sent:"
ls sent
echo "== Status changes the server recorded:"
grep '^statuschange' "$WORK/server/state.txt"
echo "== Arrived at the server for Summer Flyer (the project made through the new-project dialog, 303):"
ls "$WORK/server/uploads/303"
echo "== The diagnostic log in the plug-in folder:"
for log in "$XDG_DATA_HOME"/Quillon/*.log; do
  echo "$(basename "$log"):"
  sed "s|^$WORK/session/|  |" "$log"
done
