#!/usr/bin/env bash
# Runs a command under an Xvfb server of its own. The server picks a free display and reports
# it through -displayfd, so several GUI test binaries can run in parallel (xvfb-run -a cannot).
# $TORVEL_XVFB_SCREEN sets the screen's size (<width>x<height>, default 1280x1024).
# $TORVEL_XVFB_WM=openbox also runs the openbox window manager with a tint2 panel at the bottom
# (30 px, reserved as a strut, so the work area is smaller than the screen), as on a user's
# desktop; the command starts once openbox manages the screen and the panel's strut is in the
# work area. Without it the screen has no window manager.
set -u
dispfile=$(mktemp)
pids=()
# Whether a process still runs (a child that ended stays a zombie until it is waited for).
running() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  stat=${stat##*) }
  [ "${stat:0:1}" != Z ]
}
# Whether any process this script started still runs; those that do in `left`.
still_running() {
  local pid
  left=()
  for pid in "${pids[@]}"; do
    running "$pid" && left+=("$pid")
  done
  [ "${#left[@]}" -gt 0 ]
}
# Ends the processes this script started, within a bound: SIGTERM again and again (Xvfb can lose
# one on its way to sleep, and then sleeps until its next timer, minutes away), SIGKILL to what
# still runs after five seconds. Bounded by the clock, not by rounds: on a busy machine each
# round's sleep may take far longer than asked.
cleanup() {
  local left until
  # Told to stop again meanwhile (timeout signals the wrapper, then its whole process group),
  # the wrapper would exit at once from its trap and leave the servers running.
  trap '' TERM INT
  # A signal handled right after a server was started comes before its pid is in the list.
  # shellcheck disable=SC2207
  pids+=($(jobs -p))
  until=$((SECONDS + 6))
  while still_running && [ "$SECONDS" -lt "$until" ]; do
    kill -TERM "${left[@]}" 2>/dev/null
    sleep 0.1
  done
  [ "${#left[@]}" -eq 0 ] || kill -KILL "${left[@]}" 2>/dev/null
  # SIGKILL cannot be ignored; look until they are gone. Not with bash's wait: in a trap bash may
  # still count a child it has reaped as running, and wait for any other child to end instead.
  until=$((SECONDS + 5))
  while still_running && [ "$SECONDS" -lt "$until" ]; do
    sleep 0.05
  done
  rm -f "$dispfile"
}
trap cleanup EXIT
# A wrapper that is stopped itself (ctest's time limit) ends its command and servers first.
trap 'exit 143' TERM
trap 'exit 130' INT
screen=${TORVEL_XVFB_SCREEN:-1280x1024}
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$dispfile" 2>/dev/null &
xvfb_pid=$!
pids=("$xvfb_pid")
for _ in $(seq 1 200); do
  [ -s "$dispfile" ] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "with-xvfb: Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.05
done
display=$(tr -d '[:space:]' <"$dispfile")
if [ -z "$display" ]; then
  echo "with-xvfb: Xvfb reported no display" >&2
  exit 1
fi
export DISPLAY=":$display"
export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory

case "${TORVEL_XVFB_WM:-}" in
  "") ;;
  openbox)
    # The window manager's and the panel's own settings as Debian installs them, whatever the
    # user running the tests has in ~/.config.
    openbox --config-file /etc/xdg/openbox/rc.xml --sm-disable >/dev/null 2>&1 &
    pids=("$!" "${pids[@]}")
    tint2 -c /etc/xdg/tint2/tint2rc >/dev/null 2>&1 &
    pids=("$!" "${pids[@]}")
    height=${screen#*x}
    ready=
    for _ in $(seq 1 200); do
      # openbox sets _NET_SUPPORTING_WM_CHECK once it manages the screen; the panel's strut
      # then makes the work area's height (its fourth number) less than the screen's.
      if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
        area=$(xprop -root _NET_WORKAREA 2>/dev/null) &&
        [ -n "$(echo "$area" | awk -F'[=,]' -v h="$height" 'NF >= 5 && $5 + 0 > 0 && $5 + 0 < h')" ]; then
        ready=1
        break
      fi
      sleep 0.05
    done
    if [ -z "$ready" ]; then
      echo "with-xvfb: openbox with its panel did not come up" >&2
      exit 1
    fi
    ;;
  *)
    echo "with-xvfb: unknown window manager '$TORVEL_XVFB_WM'" >&2
    exit 1
    ;;
esac
# In the background, so that a signal to this script is handled while the command runs.
"$@" &
command_pid=$!
pids=("$command_pid" "${pids[@]}")
wait "$command_pid"
status=$?
pids=("${pids[@]:1}")
exit "$status"
