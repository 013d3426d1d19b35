#!/usr/bin/env bash
# Builds QUILLON if needed and starts it in the folder orders/ of the checkout,
# where it keeps its order and settings files.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh
cmake -S . -B build -DQUILLON_TESTS=OFF >/dev/null
cmake --build build --target quillon -j"$(nproc)" >/dev/null
mkdir -p orders
cd orders
exec ../build/quillon
