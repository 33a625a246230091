#!/bin/sh
# The libFuzzer run of the data-file reader, the same every time: a fixed
# seed and number of runs over the given input directories, which it only
# reads. What it grows and any crashing input go to SCRATCH, emptied first.
# Address randomisation is turned off where the system lets us, since the
# fuzzer's choices follow the values its compare hooks see, addresses
# among them.
#
#   run_libfuzzer.sh FUZZER SCRATCH RUNS DIR...
set -e
fuzzer=$1 scratch=$2 runs=$3
shift 3
rm -rf "$scratch"
mkdir -p "$scratch"
fixed=""
if setarch -R true 2>/dev/null; then fixed="setarch -R"; fi
exec $fixed "$fuzzer" -seed=1 -runs="$runs" -reload=0 -max_len=8192 \
  -artifact_prefix="$scratch/" "$scratch" "$@"
