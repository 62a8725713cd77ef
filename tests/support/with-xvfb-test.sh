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
  local status=$? took=$((SECONDS - start))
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

run_case "bare Xvfb" "" 0 60 true
run_case "Xvfb with openbox and tint2" openbox 0 60 true
run_case "a failing command's status" "" 3 60 sh -c 'exit 3'
run_case "the display it reports" "" 0 60 sh -c '[ "$DISPLAY" = ":99" ]'
# The wrapper stopped by its time limit while the command runs ends the command too.
run_case "the wrapper stopped itself" openbox 124 3 sh -c "echo \$\$ >'$tmp/command.pid'; exec sleep 600"
cp "$tmp/Xvfb-second" "$fakes/Xvfb"
run_case "Xvfb that ends on the second SIGTERM" "" 0 60 true
if [ ! -e "$tmp/ended-by-term" ]; then
  echo "FAIL: the wrapper did not repeat SIGTERM to an Xvfb that lost the first" >&2
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || exit 1
echo "every process the wrapper started ended within its bound"
