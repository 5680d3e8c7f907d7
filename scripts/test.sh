#!/usr/bin/env bash
# Checks the formatting, builds and runs every test as released, runs every
# benchmark once, then runs the tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer; then, when clang is there, builds the fuzz
# targets and runs each for 30 s. Any failure or fuzzing finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"

# Formatting first: it takes a second and a stray edit fails it.
git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

# The plain build and its tests come before the slow builds, so a failure
# stops the run early.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRUCTLAB_BENCH=ON
cmake --build build -j "$jobs"
(cd build && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs")

# Every benchmark once, briefly, so one that crashes or reports an error fails
# the run; no time is judged here. Google Benchmark exits with success after a
# benchmark's error, hence the look at its output.
for bench in build/bench/*_bench; do
  echo "== $bench"
  QT_QPA_PLATFORM=offscreen "$bench" --benchmark_min_time=0.01 2>&1 | tee build/bench-run.log
  if grep -q "ERROR OCCURRED" build/bench-run.log; then
    echo "$bench reported an error"
    exit 1
  fi
done

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTRUCTLAB_SANITIZE=ON
cmake --build build-asan -j "$jobs"
# Leak reports come from the system's font and display libraries, not from
# this code; every other finding stops the run.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build-asan && ctest --output-on-failure -j "$jobs")

# The fuzz targets need clang's coverage instrumentation: a build of their
# own, with the core libraries they link, then 30 s per target on a copy of
# its seed corpus (tests/fuzz/run.sh).
if command -v clang++ >/dev/null; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DSTRUCTLAB_FUZZ=ON -DSTRUCTLAB_TESTS=OFF
  cmake --build build-fuzz -j "$jobs" --target fuzzers
  tests/fuzz/run.sh build-fuzz 30
else
  echo "clang++ not found: the fuzz targets are not built"
fi
