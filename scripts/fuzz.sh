#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for some seconds.
# Usage: scripts/fuzz.sh [seconds-per-target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/ensure-deps.sh clang libclang-rt-14-dev
targets=(fuzz/*.cpp)
[ -e "${targets[0]}" ] || { echo "no fuzz targets"; exit 0; }
CXX=clang++ cmake -S . -B build-fuzz -DQUILLON_FUZZ=ON -DQUILLON_SANITIZE=ON -DQUILLON_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-fuzz -j"$(nproc)"
for source in "${targets[@]}"; do
  name=$(basename "$source" .cpp)
  corpus="fuzz/corpus-$name"
  mkdir -p "$corpus"
  echo "fuzzing $name for ${seconds}s"
  "build-fuzz/$name" -max_total_time="$seconds" -max_len=4096 "$corpus" 2>&1 | tail -n 3
done
