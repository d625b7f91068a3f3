#!/usr/bin/env bash
# Runs every benchmark program of a build: scripts/run-benchmarks.sh [build-dir]
# Each program measures its own baseline in the same run and prints ratios. Each one
# gets an X server of its own (the GUI benchmarks open real windows; the others do not
# mind), with the same environment as the GUI tests.
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
if [[ ! -d "$build/bench" ]]; then
  echo "run-benchmarks: no $build/bench (configure with -DKORVEX_BUILD_BENCHMARKS=ON and build)" >&2
  exit 2
fi
export GDK_BACKEND=x11 NO_AT_BRIDGE=1 GTK_OVERLAY_SCROLLING=0 TZ=UTC
status=0
for program in "$build"/bench/*; do
  [[ -f "$program" && -x "$program" ]] || continue
  echo "== $(basename "$program")"
  "$here/with-xvfb.sh" "$program" || status=1
done
exit $status
