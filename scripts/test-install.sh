#!/usr/bin/env bash
# Installs the default build component by component into build/install-test/prefix, checks the
# installed tree, then builds examples/minimal-host out of tree against it, once with CMake and
# once with pkg-config, and runs both against the stand-in device library.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/default
out=$root/build/install-test
prefix=$out/prefix
components="runtime development debug stand-in stand-in-development probe"

fail() { echo "install test: $*" >&2; exit 1; }

rm -rf "$out"
for component in $components; do
  cmake --install "$build" --prefix "$prefix" --component "$component" >/dev/null
done

# The version comes from keldan.h; the file name, soname and packages carry it.
version() { sed -n "s/^#define KELDAN_VERSION_$1 \([0-9]*\).*/\1/p" "$root/include/keldan.h"; }
major=$(version MAJOR)
full=$major.$(version MINOR).$(version PATCH)
pcdir=$(dirname "$(find "$prefix" -name keldan.pc)")
libdir=$(cd "$pcdir/.." && pwd)
adapter=$libdir/libKeldan.so.$full

expect_file() { [ -e "$prefix/$1" ] || fail "$1 is not installed"; }
for file in include/keldan.h bin/keldan-probe bin/.debug/keldan-probe.debug; do
  expect_file "$file"
done
for file in libKeldan.so.$full libKeldan.so.$major libKeldan.so libQXNetSDK.so \
            .debug/libKeldan.so.$full.debug .debug/libQXNetSDK.so.debug \
            cmake/Keldan/KeldanConfig.cmake cmake/Keldan/KeldanConfigVersion.cmake \
            cmake/Keldan/KeldanAdapter.cmake cmake/Keldan/KeldanStandIn.cmake \
            pkgconfig/keldan.pc pkgconfig/keldan-stand-in.pc; do
  expect_file "${libdir#"$prefix"/}/$file"
done
[ "$(readlink "$libdir/libKeldan.so.$major")" = "libKeldan.so.$full" ] ||
  fail "libKeldan.so.$major does not link to libKeldan.so.$full"
readelf -d "$adapter" | grep -q "(SONAME).*\[libKeldan.so.$major\]" ||
  fail "soname is not libKeldan.so.$major"
readelf -d "$adapter" | grep -q '(RUNPATH).*\[\$ORIGIN\]' || fail "run path is not \$ORIGIN"
[ "$(PKG_CONFIG_PATH=$pcdir pkg-config --modversion keldan)" = "$full" ] ||
  fail "keldan.pc is not version $full"
for header in "$root"/sim/qxsim*.h "$root"/src/qxnetsdk/*.h; do
  expect_file "include/keldan-stand-in/$(basename "$header")"
done

# Stripped, each naming its debug file, which holds the debug information.
for binary in "$adapter" "$libdir/libQXNetSDK.so" "$prefix/bin/keldan-probe"; do
  sections=$(readelf -S -W "$binary")
  ! grep -qE '\.debug_info|\.symtab' <<<"$sections" || fail "$binary is not stripped"
  link=$(readelf -p .gnu_debuglink "$binary" | sed -n 's/^ *\[ *0\] *//p')
  debug=$(dirname "$binary")/.debug/$link
  [ -f "$debug" ] || fail "$binary names $link, which is not installed"
  readelf -S -W "$debug" 2>/dev/null | grep -q '\.debug_info' ||
    fail "$debug holds no debug information"
done
# Exactly the listed names, the decorated one among them.
exported=$(nm -D --defined-only "$adapter" | awk '{print $3}' | sort)
listed=$(grep -v -e '^#' -e '^ *$' "$root/src/exports/exports.list" | tr -d ' ' | sort)
[ "$exported" = "$listed" ] || fail "the installed adapter does not export exactly the listed names"
echo "installed tree: $prefix (version $full, stripped, debug information apart)"

# The installed probe finds the installed adapter.
"$prefix/bin/keldan-probe" --help >/dev/null
# (It logs in to a port where no device listens, which fails after the adapter loaded.)
probe_output=$("$prefix/bin/keldan-probe" --address 127.0.0.1 --port 1 --password - 2>&1 || true)
grep -q "115 of 115 exported functions found" <<<"$probe_output" ||
  fail "the installed probe does not load the installed adapter: $probe_output"

# The out-of-tree host, built both ways, run against the stand-in.
cmake -S "$root/examples/minimal-host" -B "$out/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  >/dev/null
cmake --build "$out/cmake" >/dev/null
echo "minimal host (CMake):"
"$out/cmake/minimal-host"

mkdir -p "$out/pkg-config"
PKG_CONFIG_PATH=$pcdir make -s -C "$root/examples/minimal-host" OUT="$out/pkg-config"
echo "minimal host (pkg-config):"
"$out/pkg-config/minimal-host"
