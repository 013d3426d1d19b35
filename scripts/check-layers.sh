#!/usr/bin/env bash
# Fails when a file of src/ includes a header of a layer above its own, or of
# a layer beside it, or when a file outside platform/ talks to the operating
# system itself. The layers, bottom up (src/README.md says what each holds):
#   0 core
#   1 ui, files
#   2 platform   (included by shell/ alone)
#   3 entry
#   4 setup, maintain
#   5 print
#   6 shell
set -euo pipefail
cd "$(dirname "$0")/../src"

rank() {
  case "$1" in
    core) echo 0 ;;
    ui | files) echo 1 ;;
    platform) echo 2 ;;
    entry) echo 3 ;;
    setup | maintain) echo 4 ;;
    print) echo 5 ;;
    shell) echo 6 ;;
    *) echo "unknown" ;;
  esac
}

# The headers of the operating system, the terminal library and the
# libraries behind the printers: only platform/ includes them (and
# shell/main.cpp, which builds the platform's objects).
system_header='^#include <(unistd|fcntl|poll|spawn|dirent|termios|signal|errno|pwd|grp|dlfcn|pthread|curses|ncurses|term|cairo|cairo-[a-z]+|glib|gmime/[a-z_-]+|fontconfig/[a-z_-]+)\.h>|^#include <sys/|^#include <(csignal|cerrno)>'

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
    if [ "$folder" = platform ] && [ "$own" != shell ]; then
      echo "$file includes $included: only shell/ builds the platform's objects" >&2
      status=1
    elif [ "$folder_rank" = unknown ] || [ "$folder_rank" -ge "$own_rank" ]; then
      echo "$file includes $included: $folder is not below $own" >&2
      status=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\/[^"]*\)".*/\1/p' "$file")
  if [ "$own" != platform ] && [ "$file" != shell/main.cpp ]; then
    while IFS= read -r line; do
      echo "$file: $line: a system header outside platform/" >&2
      status=1
    done < <(grep -E "$system_header" "$file" || true)
  fi
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)

if [ "$status" -eq 0 ]; then echo "includes point down the layers"; fi
exit "$status"
