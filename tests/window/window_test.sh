#!/usr/bin/env bash
# The game in a real window on a private Xvfb display (no window manager):
# at the default size and at 1000x800 it must come to the main menu at the
# scale its mapping gives, with no pure-black column or row; then the same
# in fullscreen after F11, and again after F11 back.
#
# window_test.sh GAME CHECKER    (exit 77: skipped, no Xvfb or xdotool)
set -euo pipefail
game=$1 check=$2
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "window test: no $tool, skipped"; exit 77; }
done

work=$(mktemp -d)
xvfb="" pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

. "$(dirname "$0")/../../scripts/lib/xvfb.sh"
start_xvfb "$work" || { echo "window test: Xvfb did not start"; exit 1; }
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

fail() {
  echo "window test: $*"
  [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log"
  exit 1
}

# check NAME WxH: the window shows the main menu at WxH, launched at $launch.
check() {
  "$check" --window "$wid" --launch "$launch" --reference "$work/menu.png" --size "$2" --timeout 40 \
    --save "$work/$1.png" || fail "$1: see above"
  echo "window test: $1 ok"
}

run=0
for display in "" 1000x800; do
  run=$((run + 1))
  docs="$work/documents-$run"
  "$game" --documents "$docs" ${display:+--display "$display"} >"$work/game.log" 2>&1 &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --name '^Quadrivo$' | head -n1) || fail "no window"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  launch="${WIDTH}x${HEIGHT}"
  [ -z "$display" ] || [ "$launch" = "$display" ] || fail "window is $launch, not $display"
  # The main menu as the headless driver draws it at the same size.
  "$game" --headless --display "$launch" --documents "$work/reference-$run" --script - >/dev/null 2>&1 <<END
wait 9000
shot $work/menu.png
END
  check "window-$launch" "$launch"
  xdotool mousemove --window "$wid" 5 5 key F11
  check "fullscreen-from-$launch" 1920x1080
  xdotool key F11
  check "back-to-$launch" "$launch"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
done
