#!/usr/bin/env bash
# Checks that the X wrapper (with-xvfb.sh) ends, within a bound, every process it started, also
# one that does not end on the first SIGTERM (an Xvfb that lost the signal on its way to sleep
# does exactly that), and passes on the command's exit status. Xvfb, openbox, tint2 and xprop
# are stand-ins here: each server reports itself ready, then ignores SIGTERM, or (as a real Xvfb
# that lost the first one) ends on the second.
set -u
wrapper="$(cd "$(dirname "$0")" && pwd)/with-xvfb.sh"
tmp=$(mktemp -d)
fakes="$tmp/bin"
mkdir -p "$fakes"
cleanup() {
  # The stand-ins the wrapper failed to end must not outlive this test.
  for f in "$tmp"/*.pid; do
    [ -e "$f" ] && kill -KILL "$(cat "$f")" 2>/dev/null
  done
  rm -rf "$tmp"
}
trap cleanup EXIT

# A server that ignores SIGTERM for good: only SIGKILL ends it. exec keeps the pid it records,
# and an ignored signal stays ignored across exec.
server() {
  cat >"$fakes/$1" <<EOF
#!/usr/bin/env bash
echo \$\$ >"$tmp/$1.pid"
$2
trap '' TERM
exec sleep 600 </dev/null >/dev/null 2>&1
EOF
  chmod +x "$fakes/$1"
}
server Xvfb 'echo 99 >&3; exec 3>&-'
cat >"$tmp/Xvfb-second" <<EOF
#!/usr/bin/env bash
echo \$\$ >"$tmp/Xvfb.pid"
echo 99 >&3
exec 3>&-
terms=0
trap 'terms=\$((terms + 1)); [ \$terms -lt 2 ] || { touch "$tmp/ended-by-term"; exit 0; }' TERM
while :; do sleep 0.05; done
EOF
chmod +x "$tmp/Xvfb-second"
server openbox ''
server tint2 ''
cat >"$fakes/xprop" <<'EOF'
#!/usr/bin/env bash
case "$*" in
  *_NET_SUPPORTING_WM_CHECK*) echo '_NET_SUPPORTING_WM_CHECK(WINDOW): window id # 0x400001' ;;
  *_NET_WORKAREA*) echo '_NET_WORKAREA(CARDINAL) = 0, 0, 800, 570' ;;
esac
EOF
chmod +x "$fakes/xprop"

failures=0
# The wrapper must be done well before the bound each case gives; a stuck one is ended by it.
run_case() {
  local what=$1 wm=$2 want=$3 bound=$4
  shift 4
  rm -f "$tmp"/*.pid
  local start=$SECONDS
  PATH="$fakes:$PATH" TORVEL_XVFB_SCREEN=800x600 TORVEL_XVFB_WM="$wm" \
    timeout -k 20 "$bound" "$wrapper" "$@"
  check_ended "$what" $? "$want" $((SECONDS - start))
}

# The wrapper ended with the status wanted, and nothing it started still runs.
check_ended() {
  local what=$1 status=$2 want=$3 took=$4
  if [ "$status" -ne "$want" ]; then
    echo "FAIL $what: exit status $status, expected $want (after $took s)" >&2
    failures=$((failures + 1))
  fi
  for f in "$tmp"/*.pid; do
    [ -e "$f" ] || continue
    local pid
    pid=$(cat "$f")
    if [ -e "/proc/$pid" ] && ! grep -q '^[^)]*) Z' "/proc/$pid/stat" 2>/dev/null; then
      echo "FAIL $what: $(basename "$f" .pid) still runs after the wrapper ended" >&2
      failures=$((failures + 1))
    fi
  done
  echo "$what: exit status $status after $took s"
}

# timeout signals the wrapper and then its whole process group, so the wrapper may be told to
# stop again while it is ending its servers; the second signal must not cut that short.
stopped_twice() {
  local what="the wrapper stopped twice" start=$SECONDS
  rm -f "$tmp"/*.pid
  PATH="$fakes:$PATH" TORVEL_XVFB_SCREEN=800x600 TORVEL_XVFB_WM=openbox \
    "$wrapper" sh -c "echo \$\$ >'$tmp/command.pid'; exec sleep 600" &
  local pid=$! n
  for n in $(seq 1 600); do
    [ -s "$tmp/command.pid" ] && break
    sleep 0.1
  done
  kill -TERM "$pid"
  # The stand-ins ignore SIGTERM, so the wrapper is still ending them half a second later.
  sleep 0.5
  kill -TERM "$pid" 2>/dev/null
  for n in $(seq 1 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid"
  check_ended "$what" $? 143 $((SECONDS - start))
}

run_case "bare Xvfb" "" 0 60 true
run_case "Xvfb with openbox and tint2" openbox 0 60 true
run_case "a failing command's status" "" 3 60 sh -c 'exit 3'
run_case "the display it reports" "" 0 60 sh -c '[ "$DISPLAY" = ":99" ]'
# The wrapper stopped by its time limit while the command runs ends the command too.
run_case "the wrapper stopped itself" openbox 124 3 sh -c "echo \$\$ >'$tmp/command.pid'; exec sleep 600"
stopped_twice
# On a busy machine each of the wrapper's short sleeps while it ends its servers may take far
# longer than asked; its bound must still hold. A stand-in sleep of a second for its 0.1 s.
cat >"$fakes/sleep" <<'EOF'
#!/usr/bin/env bash
[ "$*" = 0.1 ] && exec /bin/sleep 1
exec /bin/sleep "$@"
EOF
chmod +x "$fakes/sleep"
run_case "the wrapper stopped on a busy machine" openbox 124 3 sh -c "echo \$\$ >'$tmp/command.pid'; exec sleep 600"
rm "$fakes/sleep"
cp "$tmp/Xvfb-second" "$fakes/Xvfb"
run_case "Xvfb that ends on the second SIGTERM" "" 0 60 true
if [ ! -e "$tmp/ended-by-term" ]; then
  echo "FAIL: the wrapper did not repeat SIGTERM to an Xvfb that lost the first" >&2
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || exit 1
echo "every process the wrapper started ended within its bound"
