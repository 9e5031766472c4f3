#!/usr/bin/env bash
# Checks the Windows zip that the target keldan-zip makes in build/windows: what it holds, the
# DLL's export table, stripped programs; then builds examples/minimal-host against the unpacked
# tree, once with CMake and once with pkg-config, and runs both and the packed probe under wine
# (run it through scripts/with-wine.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/windows
out=$build/zip-test
mingw=x86_64-w64-mingw32
wine=/usr/lib/wine/wine64

fail() { echo "windows zip: $*" >&2; exit 1; }

version() { sed -n "s/^#define KELDAN_VERSION_$1 \([0-9]*\).*/\1/p" "$root/include/keldan.h"; }
full=$(version MAJOR).$(version MINOR).$(version PATCH)
name=Keldan-$full-win64
zip=$build/dist/$name.zip
[ -f "$zip" ] || fail "$zip is missing"

entries=$(cmake -E tar tf "$zip")
for entry in bin/Keldan.dll bin/QXNetSDK.dll bin/keldan-probe.exe include/keldan.h lib/Keldan.def \
             lib/libKeldan.dll.a lib/libQXNetSDK.dll.a lib/cmake/Keldan/KeldanConfig.cmake \
             lib/cmake/Keldan/KeldanStandIn.cmake lib/pkgconfig/keldan.pc \
             lib/pkgconfig/keldan-stand-in.pc; do
  grep -qx "$name/$entry" <<<"$entries" || fail "$entry is not in the zip"
done
for header in "$root"/sim/qxsim*.h "$root"/src/qxnetsdk/*.h; do
  grep -qx "$name/include/keldan-stand-in/$(basename "$header")" <<<"$entries" ||
    fail "$(basename "$header") is not in the zip"
done
! grep -q '\.debug' <<<"$entries" || fail "the zip holds debug files"

rm -rf "$out"
mkdir -p "$out"
(cd "$out" && cmake -E tar xf "$zip")
tree=$out/$name
cmake -DOBJDUMP=$mingw-objdump -DDLL="$tree/bin/Keldan.dll" \
      -DLIST="$root/src/exports/exports.list" -P "$root/cmake/CheckDllExports.cmake"
for binary in bin/Keldan.dll bin/QXNetSDK.dll bin/keldan-probe.exe; do
  sections=$($mingw-objdump -h "$tree/$binary")
  ! grep -q '\.debug_info' <<<"$sections" || fail "$binary is not stripped"
  grep -q '\.gnu_debuglink' <<<"$sections" || fail "$binary names no debug file"
done
echo "zip: $zip (version $full)"

# The packed probe finds the adapter beside it (the login to a port where no device listens
# fails after the adapter loaded).
probe_output=$(cd "$tree/bin" && $wine keldan-probe.exe --address 127.0.0.1 --port 1 \
                 --password - 2>&1 || true)
grep -q "115 of 115 exported functions found" <<<"$probe_output" ||
  fail "the packed probe does not load the adapter: $probe_output"

# The out-of-tree host, built both ways; it runs from bin/, beside the DLLs.
cmake -S "$root/examples/minimal-host" -B "$out/cmake" -G Ninja \
      --toolchain "$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
      -DKeldan_DIR="$tree/lib/cmake/Keldan" >/dev/null
cmake --build "$out/cmake" >/dev/null
cp "$out/cmake/minimal-host.exe" "$tree/bin/minimal-host-cmake.exe"
echo "minimal host (CMake, wine):"
(cd "$tree/bin" && $wine minimal-host-cmake.exe)

PKG_CONFIG_PATH=$tree/lib/pkgconfig make -s -C "$root/examples/minimal-host" \
  CC=$mingw-gcc-posix EXE=.exe RUN_PATH= OUT="$tree/bin"
echo "minimal host (pkg-config, wine):"
(cd "$tree/bin" && $wine minimal-host.exe)
