#!/usr/bin/env bash
# Fails when a file of src/ includes a header of a layer above its own, or of
# a layer beside it. The layers, bottom up (src/README.md says what each
# holds):
#   0 core
#   1 ui, files
#   2 entry
#   3 setup, maintain
#   4 print
#   5 shell
set -euo pipefail
cd "$(dirname "$0")/../src"

rank() {
  case "$1" in
    core) echo 0 ;;
    ui | files) echo 1 ;;
    entry) echo 2 ;;
    setup | maintain) echo 3 ;;
    print) echo 4 ;;
    shell) echo 5 ;;
    *) echo "unknown" ;;
  esac
}

status=0
while IFS= read -r file; do
  own=${file%%/*}
  own_rank=$(rank "$own")
  if [ "$own_rank" = unknown ]; then
    echo "$file: the folder $own is in no layer; add it to scripts/check-layers.sh" >&2
    status=1
    continue
  fi
  while IFS= read -r included; do
    folder=${included%%/*}
    [ "$folder" = "$own" ] && continue
    folder_rank=$(rank "$folder")
    if [ "$folder_rank" = unknown ] || [ "$folder_rank" -ge "$own_rank" ]; then
      echo "$file includes $included: $folder is not below $own" >&2
      status=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\/[^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)

if [ "$status" -eq 0 ]; then echo "includes point down the layers"; fi
exit "$status"
