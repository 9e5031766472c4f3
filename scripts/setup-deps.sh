#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test Keldan. Safe to run again:
# it installs only missing packages and says nothing when all are there.
set -euo pipefail
source "$(dirname "$0")/lib/packages.sh"

install_missing \
  cmake \
  ninja-build \
  g++ \
  make \
  pkg-config \
  libcurl4-openssl-dev \
  libgtest-dev \
  libgmock-dev \
  libbenchmark-dev \
  clang-format \
  clang \
  libclang-rt-14-dev
