#!/usr/bin/env bash
# Runs a command under an Xvfb server of its own. The server picks a free display and reports
# it through -displayfd, so several GUI test binaries can run in parallel (xvfb-run -a cannot).
# $TORVEL_XVFB_SCREEN sets the screen's size (<width>x<height>, default 1280x1024).
set -u
dispfile=$(mktemp)
trap 'rm -f "$dispfile"' EXIT
Xvfb -displayfd 3 -screen 0 "${TORVEL_XVFB_SCREEN:-1280x1024}x24" -nolisten tcp -noreset 3>"$dispfile" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -f "$dispfile"' EXIT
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
"$@"
