#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test Keldan. Safe to run again:
# it installs only missing packages and says nothing when all are there.
set -euo pipefail

packages=(
  cmake
  ninja-build
  g++
  make
  pkg-config
  libcurl4-openssl-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  clang-format
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  run_as_root=()
elif command -v sudo >/dev/null 2>&1; then
  run_as_root=(sudo)
else
  echo "setup-deps: missing ${missing[*]}; run this script as root to install them" >&2
  exit 1
fi

echo "setup-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${run_as_root[@]}" apt-get update -qq
"${run_as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
