# Sourced by the scripts that run the real game window. start_xvfb WORK
# [WxH] starts a private Xvfb on a screen of WxH (1920x1080 unless given)
# whose display number Xvfb picks itself (-displayfd), so that runs never
# clash; it sets `xvfb` to the server's process id (the caller stops it) and
# exports DISPLAY. It returns 1, with the server's log on standard error,
# when no display comes up.
start_xvfb() {
  local work=$1 screen=${2:-1920x1080}
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  if ! [ -s "$work/display" ]; then
    cat "$work/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$work/display")"
}
