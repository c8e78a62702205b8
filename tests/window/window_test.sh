#!/usr/bin/env bash
# The game in a real window on a private Xvfb display.
#
# With no window manager (1920x1080): at the default size and at 1000x800 it
# must come to the main menu at the scale its mapping gives, with no
# pure-black column or row; then the same in fullscreen after F11, and again
# after F11 back. The window's icon must be ours.
#
# Under a window manager (WM, on a SCREEN of WxH): the default window must
# be the largest of exactly 2:3 whose whole frame lies in the usable area,
# show the main menu as above, and come back to the same place and size
# after each of three F11 round trips, showing the menu in fullscreen and
# back. A window asked for at 640x960, taller than the screen, must have
# its frame's top-left corner in the usable area. The icon must be ours.
#
# window_test.sh GAME CHECKER ICON [WM SCREEN]
#   (exit 77: skipped, no Xvfb, xdotool, or the window manager and xprop)
set -euo pipefail
game=$1 check=$2 icon=$3 wm=${4:-} screen=${5:-1920x1080}
tools=(Xvfb xdotool)
[ -z "$wm" ] || tools+=("$wm" xprop)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "window test: no $tool, skipped"; exit 77; }
done

work=$(mktemp -d)
xvfb="" pid="" wmpid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null && wait "$wmpid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

. "$(dirname "$0")/../../scripts/lib/xvfb.sh"
start_xvfb "$work" "$screen" || { echo "window test: Xvfb did not start"; exit 1; }
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

fail() {
  echo "window test: $*"
  [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log"
  exit 1
}

if [ -n "$wm" ]; then
  "$wm" >"$work/wm.log" 2>&1 &
  wmpid=$!
  # Ready once it names its check window on the root window.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wmpid" 2>/dev/null || break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { sed 's/^/  wm: /' "$work/wm.log"; fail "$wm did not start"; }
fi

# start_game [WxH]: starts the game (at WxH, or the default size) and sets
# `wid` and `launch`, the size it opened at.
run=0
start_game() {
  run=$((run + 1))
  "$game" --documents "$work/documents-$run" ${1:+--display "$1"} >"$work/game.log" 2>&1 &
  pid=$!
  wid=$(timeout 20 xdotool search --sync --name '^Quadrivo$' | head -n1) || fail "no window"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  launch="${WIDTH}x${HEIGHT}"
  [ -z "${1:-}" ] || [ "$launch" = "$1" ] || fail "window is $launch, not $1"
  "$check" --window "$wid" --icon "$icon" || fail "the window's icon: see above"
}

quit() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

# reference: the main menu as the headless driver draws it at the launch size.
reference() {
  "$game" --headless --display "$launch" --documents "$work/reference-$run" --script - >/dev/null 2>&1 <<END
wait 9000
shot $work/menu.png
END
}

# check NAME WxH: the window shows the main menu at WxH, launched at $launch.
check() {
  "$check" --window "$wid" --launch "$launch" --reference "$work/menu.png" --size "$2" --timeout 40 \
    --save "$work/$1.png" || fail "$1: see above"
  echo "window test: $1 ok"
}

if [ -z "$wm" ]; then
  for display in "" 1000x800; do
    start_game "$display"
    reference
    check "window-$launch" "$launch"
    xdotool mousemove --window "$wid" 5 5 key F11
    check "fullscreen-from-$launch" "$screen"
    xdotool key F11
    check "back-to-$launch" "$launch"
    quit
  done
  exit 0
fi

start_game ""
placed=$("$check" --window "$wid" --placement --largest --timeout 10) || fail "$wm, default window: see above"
echo "window test: $wm, default window $placed"
reference
check "$wm-window-$launch" "$launch"
for round in 1 2 3; do
  xdotool mousemove --window "$wid" 5 5 key F11
  check "$wm-fullscreen-$round" "$screen"
  xdotool key F11
  now=$("$check" --window "$wid" --placement --size "$launch" --timeout 10) || fail "$wm, F11 round trip $round"
  [ "$now" = "$placed" ] || fail "$wm, F11 round trip $round: the window went from $placed to $now"
  check "$wm-back-$round" "$launch"
done
quit

start_game 640x960
placed=$("$check" --window "$wid" --placement --size 640x960 --timeout 10) || fail "$wm, 640x960: see above"
echo "window test: $wm, 640x960 $placed"
quit
