#!/usr/bin/env bash
# Runs a command with a private, headless wine around it. The wine server is started first with
# its standard streams closed, and stopped afterwards: otherwise wine's background processes
# keep the caller's output pipe open and every test waits for them, or the run never ends.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

export WINEPREFIX=${WINEPREFIX:-$root/build/windows/wine}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no runtime installers
export PATH=/usr/lib/wine:$PATH
unset DISPLAY WAYLAND_DISPLAY

mkdir -p "$WINEPREFIX"
# A new prefix is set up to its end before anything runs in it: until then its environment
# (the temporary folder among it) and its network services are not all in place, and the first
# programs would see a half-made prefix.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wine64 wineboot --init </dev/null >/dev/null 2>&1
  wineserver -w </dev/null >/dev/null 2>&1
fi
wineserver -p </dev/null >/dev/null 2>&1
wine64 wineboot </dev/null >/dev/null 2>&1

"$@"
status=$?

wineserver -k </dev/null >/dev/null 2>&1
exit $status
