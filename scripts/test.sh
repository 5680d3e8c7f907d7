#!/usr/bin/env bash
# Builds and runs every test: once as released, once under AddressSanitizer and
# UndefinedBehaviorSanitizer, and builds the benchmarks; then, when clang is
# there, builds the fuzz targets and runs each for 30 s. Any failure or
# fuzzing finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRUCTLAB_BENCH=ON
cmake --build build -j "$jobs"
(cd build && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs")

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
