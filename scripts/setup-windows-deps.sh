#!/usr/bin/env bash
# Installs the cross compiler and wine, and builds the Windows libraries the Windows build
# needs from Debian's own sources: GoogleTest/GoogleMock, Google Benchmark and libcurl (static,
# HTTP only, no CA bundle path). Each library is built once and cached in the deps folder
# (default build/windows-deps); running the script again does nothing.
#
# libcurl is built without a TLS backend: the adapter speaks plain http:// only, and curl's
# Windows TLS (Schannel) would route digest authentication through SSPI, which wine does not
# provide, so the tests could not show that digest authentication works.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
source "$here/lib/packages.sh"

deps=${1:-$root/build/windows-deps}
toolchain=$root/cmake/toolchains/mingw-w64-x86_64.cmake
prefix=$deps/prefix
mkdir -p "$deps/src" "$deps/build" "$deps/logs" "$deps/stamps" "$prefix"

install_missing cmake ninja-build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
  wine64 dpkg-dev xz-utils googletest

# apt-get source needs a deb-src entry; add one for the same mirrors when there is none.
ensure_deb_src() {
  apt-get source --print-uris curl >/dev/null 2>&1 && return 0
  local list=/etc/apt/sources.list.d/keldan-deb-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      as_root tee "$list" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      as_root tee /etc/apt/sources.list.d/keldan-deb-src.list >/dev/null
  fi
  as_root apt-get update -qq
}

# source_of PACKAGE: the folder of the package's unpacked Debian source.
source_of() {
  local package=$1 found
  found=$(find "$deps/src" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n 1)
  if [ -z "$found" ]; then
    ensure_deb_src
    (cd "$deps/src" && apt-get source -qq "$package" >"$deps/logs/$package-source.log" 2>&1)
    found=$(find "$deps/src" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n 1)
  fi
  echo "$found"
}

# build NAME SOURCE_DIR CMAKE_ARGS...: configures, builds and installs once.
build() {
  local name=$1 source=$2
  shift 2
  local stamp=$deps/stamps/$name
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$source" ] && return 0
  echo "setup-windows-deps: building $name for Windows"
  local log=$deps/logs/$name.log
  if ! {
    cmake -S "$source" -B "$deps/build/$name" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
      cmake --build "$deps/build/$name" &&
      cmake --install "$deps/build/$name"
  } >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "setup-windows-deps: building $name failed; the whole log is $log" >&2
    return 1
  fi
  echo "$source" >"$stamp"
}

build googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON

benchmark_source=$(source_of benchmark)
# Debian's source takes its version from the command line instead of git.
build benchmark "$benchmark_source" -DGIT_VERSION="${benchmark_source##*-}" \
  -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
  -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_INSTALL=ON -DBENCHMARK_INSTALL_DOCS=OFF

curl_source=$(source_of curl)
build curl "$curl_source" \
  -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DHTTP_ONLY=ON -DENABLE_MANUAL=OFF \
  -DCURL_ENABLE_SSL=OFF -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none \
  -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBPSL=OFF -DUSE_LIBIDN2=OFF -DCURL_BROTLI=OFF \
  -DCURL_ZSTD=OFF -DENABLE_UNIX_SOCKETS=OFF -DPICKY_COMPILER=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=ON
