#!/bin/sh
# One bounded run of a fuzz target: the seed corpus in the repository is read, new
# inputs and crash artefacts go into the build's own work folder.
#   run-bounded.sh FUZZER SEED_DIR WORK_DIR SECONDS
set -eu
fuzzer=$1
seeds=$2
work=$3
seconds=$4
mkdir -p "$work/corpus" "$work/artifacts"
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds"
