#!/usr/bin/env bash
# Installs the Debian packages the project needs to build, test and run.
# Idempotent: when everything is installed it only checks and returns.
set -euo pipefail

PACKAGES=(
  cmake g++ ninja-build pkg-config
  libxerces-c-dev libcurl4-openssl-dev libssl-dev libedit-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev libcairo2-dev libexempi-dev libglib2.0-dev fonts-dejavu-core
  dpkg-dev file lintian man-db
  python3 python3-pyftpdlib python3-openssl tinyproxy curl
  clang libclang-rt-dev
  libsecret-1-dev gnome-keyring dbus-daemon dbus-bin
  nlohmann-json3-dev chromium python3-websocket
  scribus poppler-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
