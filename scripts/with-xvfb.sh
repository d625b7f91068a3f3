#!/usr/bin/env bash
# Runs one command under an X server of its own. Xvfb picks a free display number itself
# (-displayfd), so many test processes can start at once without racing for a number.
# KORVEX_XVFB_SCREEN sets the screen's size and depth (a laptop's is 1366x768x24).
set -u
screen=${KORVEX_XVFB_SCREEN:-1280x1024x24}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 200); do
  [[ -s "$tmp/display" ]] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
if [[ ! -s "$tmp/display" ]]; then
  echo "with-xvfb: Xvfb did not start" >&2
  cat "$tmp/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$tmp/display")"
"$@"
rc=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
exit $rc
