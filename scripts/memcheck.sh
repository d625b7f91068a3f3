#!/usr/bin/env bash
# One scripted end-to-end session (connect, send, details, CSV export, quit) with the
# program running under valgrind's memcheck, on an X server of its own. Fails when
# memcheck finds any invalid read, write or free (the suppressions in
# scripts/valgrind.supp cover only the C library's block reads), or the session fails.
# Only the program is judged, not what it starts: on a desktop GLib starts
# dbus-launch from it (a fork and an exec), and the forked copies stay silent.
# Every way this script fails says why.
#   memcheck.sh BUILD_DIR
set -euo pipefail
trap 'echo "memcheck: stopped at line $LINENO: $BASH_COMMAND (status $?)" >&2' ERR
root=$(cd "$(dirname "$0")/.." && pwd)
[[ $# -eq 1 && -x ${1:-}/bin/korvex-deskora ]] || { echo "memcheck: usage: memcheck.sh BUILD_DIR (with bin/korvex-deskora built)" >&2; exit 2; }
build=$(cd "$1" && pwd)
results=$build/memcheck
rm -rf "$results"
# The wrapper and memcheck's logs live in a folder of their own, copied to the build at the end.
work=$(mktemp -d /tmp/kxmc.XXXXXX)
trap 'mkdir -p "$results" && cp -r "$work"/. "$results"/ && rm -rf "$work"' EXIT
mkdir -p "$work/bin"

# The session script starts BIN_DIR/korvex-deskora: here that is memcheck running the
# real program, which still finds the stand-in and the manuals beside itself.
cat >"$work/bin/korvex-deskora" <<WRAPPER
#!/bin/sh
exec valgrind --tool=memcheck --undef-value-errors=no --leak-check=no --num-callers=40 --child-silent-after-fork=yes \\
  --suppressions=$root/scripts/valgrind.supp --log-file=$work/valgrind.%p.log \\
  $build/bin/korvex-deskora "\$@"
WRAPPER
chmod +x "$work/bin/korvex-deskora"
ln -s "$build/bin/libkorvex.so" "$work/bin/libkorvex.so"

# The session waits for what the program shows, not for fixed times, so a slow
# program needs only a longer watchdog: memcheck makes it many times slower. Now and
# then GTK under memcheck cannot open the display at all ("Unable to initialize
# GTK+"), and the session ends before it began (status 3): only then is it started
# again, at most three times. Memcheck's findings of every attempt count.
readonly not_started=3
for attempt in 1 2 3; do
  status=0
  KORVEX_E2E_WATCHDOG=300 "$root/scripts/with-xvfb.sh" "$root/tests/e2e/e2e_session.sh" send "$work/bin" "$work/artefacts" || status=$?
  [[ $status -eq $not_started ]] || break
  echo "memcheck: attempt $attempt: the program did not start" >&2
done

# Each run of the program leaves one log that ends with its error summary; a log
# without one is of a run that memcheck did not see to its end.
logs=("$work"/valgrind.*.log)
[[ -e ${logs[0]} ]] || { echo "memcheck: valgrind wrote no log: the program never ran under memcheck" >&2; exit 1; }
errors=0
unfinished=0
for log in "${logs[@]}"; do
  count=$(sed -n 's/.*ERROR SUMMARY: \([0-9]*\) errors.*/\1/p' "$log" | tail -n 1)
  if [[ -z $count ]]; then
    echo "memcheck: $(basename "$log"): no error summary: the run did not end under memcheck" >&2
    unfinished=$((unfinished + 1))
    continue
  fi
  echo "memcheck: $(basename "$log"): $(sed -n 's/.*== \(ERROR SUMMARY:.*\)/\1/p' "$log" | tail -n 1)"
  errors=$((errors + count))
done
if [[ $errors -ne 0 ]]; then
  grep -h -A30 -E '== (Invalid|Mismatched)' "$work"/valgrind.*.log >&2 || true
  echo "memcheck: $errors error(s)" >&2
  exit 1
fi
[[ $status -eq 0 ]] || { echo "memcheck: the session failed (status $status)" >&2; exit "$status"; }
[[ $unfinished -eq 0 ]] || { echo "memcheck: $unfinished log(s) without an error summary" >&2; exit 1; }
echo "memcheck: 0 invalid reads, writes or frees"
