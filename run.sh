#!/usr/bin/env bash
# Builds QUILLON if needed and starts it in the folder orders/ of the checkout,
# where it keeps its order and settings files. While it builds it shows one
# line; the build's own output goes to build/run.log and is shown only when
# the build fails.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh
mkdir -p build
log=build/run.log
printf 'Building QUILLON (build/) ...'
if ! { cmake -S . -B build -DQUILLON_TESTS=OFF && cmake --build build --target quillon -j"$(nproc)"; } \
  >"$log" 2>&1; then
  printf ' failed:\n' >&2
  cat "$log" >&2
  echo "run.sh: the build failed; its output is above and in $log" >&2
  exit 1
fi
printf ' done\n'
mkdir -p orders
cd orders
exec ../build/quillon
