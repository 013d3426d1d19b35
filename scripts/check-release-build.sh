#!/usr/bin/env bash
# Builds everything, the program and every test program, in Release (-O3,
# the build type packagers and most CMake users pick) with every warning an
# error, in build-release/: a warning that only the optimizer finds fails
# here. The build's output is shown when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh
build=build-release
mkdir -p "$build"
log=$build/check.log
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-Werror &&
  cmake --build "$build" -j"$(nproc)"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "check-release-build: the Release build with -Werror failed; its output is above" >&2
  exit 1
fi
echo "Release build with -Werror: everything built without a warning ($build/)"
