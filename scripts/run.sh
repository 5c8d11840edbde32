#!/usr/bin/env bash
# The product's main job: builds the plug-in and the headless host, then runs
# a qlhost session with the bundled samples.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/deps.sh"
"$ROOT/scripts/build.sh" "$ROOT/build" >/dev/null

# A session of its own: settings in a fresh folder, so the user's own stay untouched.
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data"

cd "$ROOT/samples"
"$ROOT/build/bin/qlhost" "$ROOT/samples/session.qlh"
