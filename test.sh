#!/usr/bin/env bash
# Builds QUILLON and runs every test: unit and screen tests on the in-memory
# console, the terminal console on a pseudo-terminal, and the real program in
# tmux. With --sanitize the build uses the address and undefined-behaviour
# sanitizers (in build-sanitize/).
set -euo pipefail
cd "$(dirname "$0")"
build=build
options=(-DQUILLON_TESTS=ON)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-sanitize
  options+=(-DQUILLON_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi
scripts/ensure-deps.sh tmux mandoc poppler-utils bash-completion
cmake -S . -B "$build" "${options[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 120
