#!/usr/bin/env bash
# The game in a real window on a private Xvfb display.
#
# With no case (1920x1080, no window manager): at the default size and at
# 1000x800 it must come to the main menu at the scale its mapping gives,
# with no pure-black column or row; then the same in fullscreen after F11,
# and again after F11 back. The window's icon must be ours.
#
# Under a window manager (openbox, fluxbox, icewm, fvwm; twm, or "none" for
# none at all) on a SCREEN of WxH: the default window must have its frame's
# corner in the usable area, and under the four that tell their frame be
# the largest of exactly 2:3 whose whole frame lies there. It must show the
# main menu as above and come back to the same place and size after each of
# three F11 round trips pressed on the keyboard alone, showing the menu in
# fullscreen and back, with the pointer left where it was. Under the four,
# fullscreen changed from outside (wmctrl) must be undone by one F11 press,
# both ways. A window asked for at 640x960, taller than the screen, must
# have its frame's top-left corner in the usable area; a window manager may
# shorten it to fit the screen (icewm does), no more.
#
# Then quick presses, each of which must count: under a window manager of
# the desktop conventions, two F11 presses while it is held (SIGSTOP) for
# 0.3 s must leave the window where it was; under each, 20 presses 0.3 s
# apart must bring it back to the same place and size, and 5 more 0.04 s
# apart take it to fullscreen, with the game still running and no X error
# told by Xlib's handler on its console (the game's own note of one, at most
# once).
#
# "ends:WM" (WM as above): how the game ends under that window manager.
# With its standard output a pipe whose reader has gone, the game plays on.
# SIGTERM, SIGINT and SIGHUP end a running game by that signal, and its
# private folder goes; so do they a second game refused on the same saves
# while its "already running" dialog is up, and the dialog goes with it;
# and so do they at any moment of the first 60 ms. A hangup under nohup
# ends nothing. A game killed by SIGKILL leaves its folder, which the next
# start removes, leaving those of the games that still run. Once the
# message box that tells of a save left alone, made in play, is closed, the
# game plays on.
#
# "lost": the X server is ended under a running windowed game, three times
# (SIGTERM, SIGKILL, SIGTERM). The game must end with code 3, say why, and
# leave no private temporary folder and no half-written save behind.
#
# With several SCREENs ("1280x720 1024x600"), only the default window's
# place is checked under the window manager, on each screen in turn.
#
# window_test.sh GAME CHECKER ICON [CASE [SCREEN...]]
#   (exit 77: skipped, no Xvfb, xdotool or xprop, or the case's window
#   manager and wmctrl)
set -euo pipefail
game=$1 check=$2 icon=$3 case=${4:-} screen=${5:-1920x1080}
ends=""
[ "${case#ends:}" = "$case" ] || { ends=1; case=${case#ends:}; }
wm=$case
[ "$case" = none ] || [ "$case" = lost ] && wm=""
ewmh=1
[ "$case" = twm ] || [ "$case" = none ] && ewmh=""
tools=(Xvfb xdotool xprop xwininfo)
[ -z "$wm" ] || tools+=("$wm")
[ "$wm" != xfwm4 ] || tools+=(dbus-run-session)
[ -z "$wm" ] || [ -z "$ewmh" ] || tools+=(wmctrl)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "window test: no $tool, skipped"; exit 77; }
done

work=$(mktemp -d)
xvfb="" pid="" wmpid=""
# stop PID: SIGTERM, and SIGKILL if it has not ended within 5 s.
stop() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  [ -z "$pid" ] || stop "$pid"
  [ -z "$wmpid" ] || stop "$wmpid"
  [ -z "$xvfb" ] || stop "$xvfb"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

. "$(dirname "$0")/../../scripts/lib/xvfb.sh"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

# start_display: a private Xvfb on $screen that takes connections; another
# try where a server that was just ended elsewhere took its display away.
start_display() {
  for _ in 1 2 3; do
    rm -f "$work/display"  # a number left from the display before is no answer
    start_xvfb "$work" "$screen" || return 1
    xprop -root >/dev/null 2>&1 && return 0
    stop "$xvfb"
    xvfb=""
  done
  return 1
}

fail() {
  echo "window test: $*"
  [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log"
  exit 1
}

# start_game [WxH]: starts the game (at WxH, or the default size) and sets
# `wid` and `launch`, the size it showed at (a window manager may still
# change it: `placement` tells where it settles).
run=0 tmpdir=""
start_game() {
  run=$((run + 1))
  env ${tmpdir:+TMPDIR="$tmpdir"} "$game" --documents "$work/documents-$run" ${1:+--display "$1"} >"$work/game.log" 2>&1 &
  pid=$!
  # A window that goes while xdotool looks at it (a window manager's own, at
  # its start) ends that look, not the wait.
  wid=""
  for _ in $(seq 200); do
    wid=$(xdotool search --onlyvisible --name '^Quadrivo$' 2>/dev/null | head -n1) || true
    [ -z "$wid" ] || break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no window"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  launch="${WIDTH}x${HEIGHT}"
}

quit() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

if [ "$case" = lost ]; then
  for signal in TERM KILL TERM; do
    start_display || fail "Xvfb did not start"
    tmpdir=$work/tmp-$signal-$run
    mkdir "$tmpdir"
    start_game ""
    "$game" --headless --display "$launch" --documents "$work/reference-$run" --script - >/dev/null 2>&1 <<END
wait 9000
shot $work/menu.png
END
    "$check" --window "$wid" --launch "$launch" --reference "$work/menu.png" --timeout 40 >/dev/null ||
      fail "the menu never showed"
    # The menu shown, the game is well past its start.
    kill -s "$signal" "$xvfb"
    wait "$xvfb" 2>/dev/null || true
    xvfb=""
    rc=0
    timeout 20 tail --pid="$pid" -f /dev/null || fail "the game outlived its display by 20 s"
    wait "$pid" || rc=$?
    pid=""
    [ "$rc" -eq 3 ] || fail "display ended by SIG$signal: exit code $rc, not 3"
    grep -q "connection to the display is lost" "$work/game.log" || fail "display ended by SIG$signal: no word why"
    left=$(find "$tmpdir" -mindepth 1 -print -quit)
    [ -z "$left" ] || fail "display ended by SIG$signal: left $left behind"
    torn=$(find "$work/documents-$run" -name '.*.??????' -print -quit)
    [ -z "$torn" ] || fail "display ended by SIG$signal: left $torn behind"
    echo "window test: display ended by SIG$signal, the game ended with code 3 and left nothing"
  done
  exit 0
fi

# start_wm: starts $wm, if any, and waits until it is ready. xfwm4 runs on
# a session bus of its own, which it needs for its settings, without its
# compositor and without the accessibility bus, which would outlive it;
# `wmpid` is then xfwm4's own, so that its end ends the bus too.
start_wm() {
  [ -n "$wm" ] || return 0
  if [ "$wm" = xfwm4 ]; then
    rm -f "$work/wm.pid"
    NO_AT_BRIDGE=1 dbus-run-session -- sh -c 'echo $$ >"$1"; exec xfwm4 --compositor=off' sh "$work/wm.pid" \
      >"$work/wm.log" 2>&1 &
    for _ in $(seq 100); do
      [ -s "$work/wm.pid" ] && break
      sleep 0.1
    done
    wmpid=$(cat "$work/wm.pid" 2>/dev/null) || fail "xfwm4 did not start"
  else
    "$wm" >"$work/wm.log" 2>&1 &
    wmpid=$!
  fi
  # Ready once it names its check window on the root window (twm, which
  # follows none of the desktop conventions, once it set its colours there).
  ready=_NET_SUPPORTING_WM_CHECK
  [ -n "$ewmh" ] || ready=_MIT_PRIORITY_COLORS
  for _ in $(seq 100); do
    xprop -root "$ready" 2>/dev/null | grep -q "^$ready(" && break
    kill -0 "$wmpid" 2>/dev/null || break
    sleep 0.1
  done
  xprop -root "$ready" 2>/dev/null | grep -q "^$ready(" ||
    { sed 's/^/  wm: /' "$work/wm.log"; fail "$wm did not start"; }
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

icon() {
  "$check" --window "$wid" --icon "$icon" || fail "the window's icon: see above"
}

if [ -z "$case" ]; then
  start_display || { echo "window test: Xvfb did not start"; exit 1; }
  for display in "" 1000x800; do
    start_game "$display"
    [ -z "$display" ] || [ "$launch" = "$display" ] || fail "window is $launch, not $display"
    icon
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

# placement [ARGS]: where the window is, once still ("client X,Y WxH frame
# L,R,T,B").
placement() {
  "$check" --window "$wid" --placement --timeout 10 "$@"
}

# Several screens: only the default window's place on each.
if [ "$screen" != "${screen% *}" ]; then
  for screen in $screen; do
    start_display || fail "Xvfb did not start"
    start_wm
    start_game ""
    placed=$(placement ${ewmh:+--largest}) || fail "$case on $screen, default window: see above"
    echo "window test: $case on $screen, default window $placed"
    quit
    stop "$wmpid"
    stop "$xvfb"
    wmpid="" xvfb=""
  done
  exit 0
fi

start_display || { echo "window test: Xvfb did not start"; exit 1; }
start_wm

if [ -n "$ends" ]; then
  # Job control, so that the games started in the background keep SIGINT
  # (a script's background job starts with it ignored, and a signal ignored
  # at the start stays ignored in the game).
  set -m
  tmp=$work/tmp early=$work/early
  mkdir "$tmp" "$early"
  # launch NAME SAVES [PREFIX...]: starts a game on the saves folder SAVES,
  # its private folder in $tmp, its console in $work/NAME.log, through
  # PREFIX if given; sets `launched` to its process id.
  launch() {
    local name=$1 saves=$2
    shift 2
    TMPDIR=$tmp "$@" "$game" --documents "$work/$saves" >"$work/$name.log" 2>&1 &
    launched=$!
  }
  # shown PID NAME: waits until the window of game PID shows, and sets
  # `wid` to it. A window that goes while xdotool looks at it ends that
  # look, not the wait.
  shown() {
    for _ in $(seq 300); do
      wid=$(xdotool search --onlyvisible --pid "$1" --name '^Quadrivo$' 2>/dev/null | head -n1) || true
      [ -z "$wid" ] || return 0
      kill -0 "$1" 2>/dev/null || break
      sleep 0.1
    done
    fail "$case, $2: no window"
  }
  # ended_by PID SIGNAL NAME: game PID ends, within 20 s, by SIGNAL.
  ended_by() {
    local rc=0
    timeout 20 tail --pid="$1" -f /dev/null || fail "$case, $3: still running 20 s after SIG$2"
    { wait "$1" || rc=$?; } 2>/dev/null  # without the shell's word of how it ended
    [ "$rc" -eq $((128 + $(kill -l "$2"))) ] || fail "$case, $3: exit status $rc after SIG$2"
  }
  folders() { find "$tmp" -mindepth 1 -maxdepth 1 | wc -l; }
  # The message boxes on the screen ("already running" among them): the
  # windows named as the game's, not of its class; and how many.
  boxes() { xwininfo -root -tree | grep '"Quadrivo":' | grep -v '"quadrivo" "quadrivo"' | awk '{ print $1 }' || true; }
  dialogs() { boxes | wc -l; }

  # A game killed outright leaves its folder.
  launch killed saves-killed
  killed=$launched
  shown "$killed" "the game to kill"
  kill -KILL "$killed"
  { wait "$killed" || true; } 2>/dev/null
  killedFolder=$(find "$tmp" -mindepth 1 -maxdepth 1)
  [ -n "$killedFolder" ] || fail "$case: the killed game left no folder to remove"
  # Five games that run: the first start removes that folder, and none
  # removes another's. One's standard output is a pipe whose reader has
  # gone before the game writes its first console line; one runs under nohup.
  TMPDIR=$tmp "$game" --documents "$work/saves-piped" 2>"$work/piped.log" > >(exit 0) &
  piped=$!
  launch hup-immune saves-immune nohup
  immune=$launched
  declare -A running=()
  for signal in TERM INT HUP; do
    launch "$signal" "saves-$signal"
    running[$signal]=$launched
  done
  for p in "$piped" "$immune" "${running[@]}"; do shown "$p" "a running game"; done
  [ ! -e "$killedFolder" ] || fail "$case: the next start left the killed game's $killedFolder"
  [ "$(folders)" -eq 5 ] || fail "$case: $(folders) folders for 5 running games"
  # A second game on the same saves is refused with a dialog: a signal
  # meanwhile ends it by that signal, takes the dialog down and removes its
  # folder.
  before=$(dialogs)
  declare -A refused=()
  for signal in TERM INT HUP; do
    launch "refused-$signal" saves-TERM
    refused[$signal]=$launched
  done
  for _ in $(seq 300); do
    [ "$(dialogs)" -ge $((before + 3)) ] && break
    sleep 0.1
  done
  [ "$(dialogs)" -ge $((before + 3)) ] || fail "$case: the refused games' dialogs did not show"
  [ "$(folders)" -eq 8 ] || fail "$case: $(folders) folders for 5 running games and 3 refused"
  for signal in TERM INT HUP; do kill -s "$signal" "${refused[$signal]}"; done
  for signal in TERM INT HUP; do ended_by "${refused[$signal]}" "$signal" "a refused game's dialog"; done
  for _ in $(seq 100); do
    [ "$(dialogs)" -le "$before" ] && break
    sleep 0.1
  done
  [ "$(dialogs)" -le "$before" ] || fail "$case: a dialog outlived its refused game"
  [ "$(folders)" -eq 5 ] || fail "$case: the refused games left $(( $(folders) - 5 )) folders"
  echo "window test: $case, the refused games ended by their signals, their dialogs with them"
  # A hangup ends nothing under nohup; the piped game is still running.
  kill -HUP "$immune"
  sleep 1
  kill -0 "$immune" 2>/dev/null || fail "$case: a hangup under nohup ended the game"
  kill -0 "$piped" 2>/dev/null || fail "$case: the game with a closed output ended: $(cat "$work/piped.log")"
  # Each stop signal ends a running game by that signal, its folder gone.
  for signal in TERM INT HUP; do kill -s "$signal" "${running[$signal]}"; done
  kill -TERM "$immune" "$piped"
  for signal in TERM INT HUP; do ended_by "${running[$signal]}" "$signal" "a running game"; done
  ended_by "$immune" TERM "the game under nohup"
  ended_by "$piped" TERM "the game with a closed output"
  [ "$(folders)" -eq 0 ] || fail "$case: the ended games left $(folders) folders"
  echo "window test: $case, each running game ended by its signal, its folder removed"
  # A stop signal at any moment of the first 60 ms.
  tmp=$early
  starts=()
  signals=(TERM INT HUP)
  for ms in 0 10 20 30 40 50 60; do
    signal=${signals[$((ms / 10 % 3))]}
    launch "early-$ms" "saves-early-$ms"
    # Counted from the moment the game runs: until the shell's child has
    # become the game, a signal meets this script's trap there, and is lost.
    until [ "/proc/$launched/exe" -ef "$game" ] || ! kill -0 "$launched" 2>/dev/null; do :; done
    sleep "$(printf '0.%03d' "$ms")"
    kill -s "$signal" "$launched"
    starts+=("$launched:$signal:$ms")
  done
  for e in "${starts[@]}"; do
    IFS=: read -r p signal ms <<<"$e"
    ended_by "$p" "$signal" "SIG$signal $ms ms after the start"
  done
  [ "$(folders)" -eq 0 ] || fail "$case: the games stopped in their first 60 ms left $(folders) folders"
  echo "window test: $case, the games stopped in their first 60 ms ended by their signals, leaving nothing"
  # A save that must be left alone (its file a link that leads nowhere),
  # made in play: the tutorial's "don't show" of level 1. The player hears
  # of it in a message box; once it is closed, play goes on. At 400x600
  # the content area is 320 by 500 units at 1.2 pixels each, flush left.
  tmp=$work/boxed
  mkdir "$tmp" "$work/saves-boxed"
  ln -s /no/such/file "$work/saves-boxed/swipefile.txt"
  TMPDIR=$tmp "$game" --documents "$work/saves-boxed" --display 400x600 >"$work/boxed.log" 2>&1 &
  boxed=$!
  shown "$boxed" "the game with a save left alone"
  click() { xdotool mousemove --window "$wid" $(($1 * 6 / 5)) $(($2 * 6 / 5)) click 1; }
  # Play and level 1's square, until level 1 loads (its banner is asked
  # for): the menu's buttons come alive once its intro has played, and a
  # press on the menu where the square will be, or on the level select
  # where Play was, changes nothing.
  for _ in $(seq 60); do
    grep -q "show banner" "$work/boxed.log" && break
    click 100 170
    sleep 0.3
    click 40 30
    sleep 0.7
  done
  grep -q "show banner" "$work/boxed.log" || fail "$case: level 1 did not load: $(cat "$work/boxed.log")"
  # "Don't show", until its message box shows (a tap before the tutorial's
  # button is there makes no move).
  for _ in $(seq 20); do
    click 85 310
    for _ in $(seq 10); do
      [ "$(dialogs)" -gt 0 ] && break 2
      sleep 0.1
    done
  done
  [ "$(dialogs)" -gt 0 ] || fail "$case: no message box told of the save left alone: $(cat "$work/boxed.log")"
  box=$(boxes | head -n1)
  xdotool mousemove --window "$box" 5 5 click 1 windowfocus "$box"
  sleep 0.3
  xdotool key Return
  for _ in $(seq 100); do
    [ "$(dialogs)" -eq 0 ] && break
    sleep 0.1
  done
  [ "$(dialogs)" -eq 0 ] || fail "$case: the message box did not close"
  sleep 1
  kill -0 "$boxed" 2>/dev/null || fail "$case: the game ended once its message box was closed: $(cat "$work/boxed.log")"
  kill -TERM "$boxed"
  ended_by "$boxed" TERM "the game whose message box was closed"
  [ "$(folders)" -eq 0 ] || fail "$case: the game whose message box was closed left its folder"
  echo "window test: $case, the message box of a save left alone closed, play went on"
  exit 0
fi

# back NAME: the window is back at $placed after F11, with the menu.
back() {
  local now
  now=$(placement --size "$launch") || fail "$case, $1"
  [ "$now" = "$placed" ] || fail "$case, $1: the window went from $placed to $now"
  check "$case-back-$1" "$launch"
}

start_game ""
placed=$(placement ${ewmh:+--largest}) || fail "$case, default window: see above"
echo "window test: $case, default window $placed"
read -r x y w h < <(echo "$placed" | sed -E 's/client ([-0-9]+),([-0-9]+) ([0-9]+)x([0-9]+).*/\1 \2 \3 \4/')
launch=${w}x$h
icon
reference
check "$case-window-$launch" "$launch"
# The pointer in the middle of the window; the keys alone from here on.
xdotool mousemove $((x + w / 2)) $((y + h / 2))
pointer=$(xdotool getmouselocation | cut -d' ' -f1,2)
for round in 1 2 3; do
  xdotool key F11
  check "$case-fullscreen-$round" "$screen"
  xdotool key F11
  back "$round"
  now=$(xdotool getmouselocation | cut -d' ' -f1,2)
  [ "$now" = "$pointer" ] || fail "$case, F11 round trip $round: the pointer went from $pointer to $now"
done
for round in ${ewmh:+1 2}; do
  # Fullscreen changed from outside the game: the next F11 goes the other way.
  wmctrl -i -r "$wid" -b add,fullscreen
  check "$case-fullscreen-by-wmctrl-$round" "$screen"
  xdotool key F11
  back "after-wmctrl-add-$round"
  xdotool key F11
  check "$case-fullscreen-by-F11-$round" "$screen"
  wmctrl -i -r "$wid" -b remove,fullscreen
  back "by-wmctrl-$round"
  xdotool key F11
  check "$case-fullscreen-after-wmctrl-remove-$round" "$screen"
  xdotool key F11
  back "after-F11-$round"
done
# Presses quicker than the window manager answers: each one counts. First
# two while it is held, so that it can answer neither until it goes on.
if [ -n "$ewmh" ]; then
  kill -STOP "$wmpid"
  xdotool key F11 key F11
  sleep 0.3
  kill -CONT "$wmpid"
  back "after-2-presses-the-window-manager-held"
fi
for _ in $(seq 20); do
  xdotool key F11
  sleep 0.3
done
back "after-20-quick-presses"
for _ in $(seq 5); do
  xdotool key F11
  sleep 0.04
done
check "$case-fullscreen-after-5-quicker-presses" "$screen"
kill -0 "$pid" 2>/dev/null || fail "$case, quick presses: the game ended"
! grep -q "X Error" "$work/game.log" || fail "$case, quick presses: Xlib told an X error"
[ "$(grep -c "refused a request" "$work/game.log")" -le 1 ] || fail "$case, quick presses: a refusal told twice"
quit

# A window manager may shorten a window too tall for the screen, so that
# its frame fits the screen.
start_game 640x960
placed=$(placement --size 640x0) || fail "$case, 640x960: see above"
echo "window test: $case, 640x960 $placed"
read -r w h top bottom < <(echo "$placed" |
  sed -E 's/client [-0-9]+,[-0-9]+ ([0-9]+)x([0-9]+) frame [0-9]+,[0-9]+,([0-9]+),([0-9]+)/\1 \2 \3 \4/')
[ "$h" -eq 960 ] || [ $((h + top + bottom)) -le "${screen#*x}" ] ||
  fail "$case, 640x960: the window is ${w}x$h"
quit
