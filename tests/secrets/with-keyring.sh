#!/usr/bin/env bash
# Runs a command against a real Secret Service of its own: a private D-Bus
# session (dbus-run-session) with a gnome-keyring daemon whose login keyring
# is created and unlocked without a prompt, in a throw-away home. Nothing of
# the user's own session or keyring is touched. The whole run is bounded by
# QL_KEYRING_TIMEOUT seconds (default 300).
#
#   tests/secrets/with-keyring.sh COMMAND [ARGS...]
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
  for tool in dbus-run-session dbus-send gnome-keyring-daemon timeout; do
    if ! command -v "$tool" >/dev/null; then
      echo "with-keyring.sh: $tool is missing (scripts/deps.sh installs it)" >&2
      exit 1
    fi
  done
  home="$(mktemp -d)"
  trap 'rm -rf "$home"' EXIT
  mkdir -p -m 700 "$home/run" "$home/data" "$home/config"
  status=0
  HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    timeout -k 5 "${QL_KEYRING_TIMEOUT:-300}" dbus-run-session -- "$0" --inside "$@" || status=$?
  if [ "$status" -eq 124 ]; then echo "with-keyring.sh: timed out" >&2; fi
  exit "$status"
fi
shift

# The daemon in the foreground of a child of ours, so that we end it by its
# id; the password on standard input (random, used once) creates the login
# keyring and unlocks it.
head -c 18 /dev/urandom | base64 | tr -d '\n' | gnome-keyring-daemon --foreground --replace --unlock --components=secrets >/dev/null 2>&1 &
daemon=$!
stop() { kill "$daemon" 2>/dev/null || true; wait "$daemon" 2>/dev/null || true; }
trap stop EXIT

# Wait (about 10 s at most) for the daemon to own the service name (asking the bus
# itself, which starts nothing) and to offer its default collection.
ready=""
for _ in $(seq 1 50); do
  if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
       org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true"; then
    if dbus-send --session --print-reply --dest=org.freedesktop.secrets /org/freedesktop/secrets \
         org.freedesktop.Secret.Service.ReadAlias string:default 2>/dev/null | grep -q "/collection/"; then
      ready=1
      break
    fi
  fi
  if ! kill -0 "$daemon" 2>/dev/null; then break; fi
  sleep 0.2
done
if [ -z "$ready" ]; then
  echo "with-keyring.sh: the keyring daemon did not offer an unlocked login keyring" >&2
  exit 1
fi
"$@"
