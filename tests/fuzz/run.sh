#!/usr/bin/env bash
# Usage: tests/fuzz/run.sh <build-dir> <seconds> [target...]
# Runs each fuzz target (default: all of them) for <seconds> on a copy of its
# seed corpus in tests/fuzz/corpus/<target>, so the tree never receives the
# inputs a run discovers. Any finding fails: a crash, a sanitizer report, an
# input slower than 10 s, more than 2 GB of memory or a leak. Leaks are
# checked because the targets run only the core code over Qt Core, whose
# own allocations stay reachable (the leak reports that the sanitized test
# run turns off come from the font and display libraries, which no target
# loads); a leak per file read would grow a program that opens many files.
# The input that caused a finding is saved in <build-dir>/fuzz-findings.
set -uo pipefail
build="$(cd "$1" && pwd)"
seconds="$2"
shift 2
here="$(cd "$(dirname "$0")" && pwd)"
targets=("$@")
((${#targets[@]})) || targets=(kvx qnr dxf numbers)

findings="$build/fuzz-findings"
mkdir -p "$findings"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  cp "$here/corpus/$t/"* "$work/$t/"
  echo "fuzz_$t: ${seconds} s"
  if ! "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -detect_leaks=1 -print_final_stats=1 -artifact_prefix="$findings/$t-" "$work/$t" \
    >"$work/$t.log" 2>&1; then
    failed+=("$t")
    tail -n 60 "$work/$t.log"
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$work/$t.log" || true
done

if ((${#failed[@]})); then
  echo "FUZZ FINDINGS in: ${failed[*]} (inputs in $findings)"
  exit 1
fi
echo "fuzzing found nothing"
