#!/usr/bin/env bash
# Fuzzes the zyl.editor box's inlet for a bounded time: the seeds are written anew from the test
# scripts, the corpus grows in the build folder from run to run, and a finding (a crash, a sanitizer
# report, a leak or a hang) is kept in BUILD/fuzz/findings and fails the run. Replay one with
#   ZYL_FUZZ_PRINT=1 BUILD/tests/fuzz/inlet_fuzz FINDING
# which prints it as a zylhost script.
#   tools/fuzz-inlet.sh BUILD SECONDS      (ZYL_FUZZ_SEED sets libFuzzer's seed, 1 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=$2
dir=$build/fuzz
rm -rf "$dir/seeds"
mkdir -p "$dir/seeds" "$dir/corpus" "$dir/findings"
"$build/tests/fuzz/inlet_fuzz_seeds" "$dir/seeds" tests/e2e/*.zyl tests/e2e/*.cases
export DISPLAY= JUCE_FONT_PATH=/usr/share/fonts/truetype/dejavu
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$build/tests/fuzz/inlet_fuzz" -max_total_time="$seconds" -seed="${ZYL_FUZZ_SEED:-1}" -timeout=30 \
  -print_final_stats=1 -artifact_prefix="$dir/findings/" "$dir/corpus" "$dir/seeds" 2>&1 |
  { grep -v -e '^#[0-9]*[[:space:]]*\(NEW\|REDUCE\|pulse\)' || true; }
