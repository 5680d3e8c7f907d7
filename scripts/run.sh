#!/usr/bin/env bash
# Builds the suite and starts one program: framelab (default), trusslab or sectionlab.
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-framelab}"
case "$program" in
  framelab | trusslab | sectionlab) ;;
  *) echo "usage: $0 [framelab|trusslab|sectionlab]" >&2; exit 2 ;;
esac
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRUCTLAB_TESTS=OFF
cmake --build build --target "$program"
exec "build/$program/$program"
