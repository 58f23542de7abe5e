#!/bin/bash
# Screenshots of the table in play under a virtual display, at the normal window size
# (1024 x 738) and at the big one (1440 x 838): build/screenshots/table_normal.png and
# table_big.png. Run from the repository after a build; MARDLE_BUILD_DIR names the build.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MARDLE_BUILD_DIR:-$root/build}"
demo="$build/tools/tabledemo/mardle_tabledemo"
program="$build/stage/Mardle/Mardle"
out="$build/screenshots"
for needed in Xvfb import; do
    command -v "$needed" >/dev/null || { echo "screenshot.sh: $needed is missing (xvfb, imagemagick)" >&2; exit 1; }
done
[ -x "$demo" ] && [ -x "$program" ] || { echo "screenshot.sh: build first ($demo, $program)" >&2; exit 1; }
mkdir -p "$out"

# One shot: a virtual screen of exactly the window's size, the client in its top-left corner.
shoot() {
    local name="$1" width="$2" height="$3"; shift 3
    local display=":$((90 + RANDOM % 100))"
    Xvfb "$display" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
    local xvfb=$!
    sleep 1
    DISPLAY="$display" MARDLE_MESSAGEBOX_ANSWER=default QT_QPA_PLATFORM=xcb "$demo" "$program" "$@" &
    local client=$!
    sleep 4
    DISPLAY="$display" import -window root "$out/$name.png"
    kill "$client" 2>/dev/null || true
    wait "$client" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    echo "$out/$name.png"
}

shoot table_normal 1024 738
shoot table_big 1440 838 --big
