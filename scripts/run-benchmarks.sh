#!/usr/bin/env bash
# Runs every benchmark program of a build: scripts/run-benchmarks.sh [build-dir]
# Each program measures its own baselines in the same run and prints one line per
# figure, "[PASS]" or "[MISS]" with the ratio and the bar. Programs that open windows
# each get an X server of their own (scripts/with-xvfb.sh), with the environment of
# the GUI tests and the toolkit's default (overlay) scroll bars, as users have them.
# The summary at the end repeats every figure; the exit status is 1
# when a bar is missed or a program fails.
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
if [[ ! -d "$build/bench" ]]; then
  echo "run-benchmarks: no $build/bench (configure with -DKORVEX_BUILD_BENCHMARKS=ON and build)" >&2
  exit 2
fi
export GDK_BACKEND=x11 NO_AT_BRIDGE=1 TZ=UTC

# The benchmarks that need no display.
display_free=" bench_data_writers bench_transact "

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
for program in "$build"/bench/bench_*; do
  [[ -f "$program" && -x "$program" ]] || continue
  name=$(basename "$program")
  echo "== $name"
  if [[ "$display_free" == *" $name "* ]]; then
    "$program" | tee "$log.one"
  else
    "$here/with-xvfb.sh" "$program" | tee "$log.one"
  fi
  rc=${PIPESTATUS[0]}
  grep -E '^\[(PASS|MISS)\]' "$log.one" | sed "s/^/$name: /" >> "$log"
  if [[ $rc -ne 0 ]]; then
    status=1
    grep -q '^\[MISS\]' "$log.one" || echo "$name: [FAIL] exit status $rc" | tee -a "$log"
  fi
done
rm -f "$log.one"

echo
echo "== summary: $(grep -c '\[PASS\]' "$log") bars met, $(grep -c '\[MISS\]' "$log") missed"
cat "$log"
exit $status
