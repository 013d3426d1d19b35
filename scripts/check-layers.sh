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
#   6 command_line  (the functions without the screen, beside them)
#   7 shell
# platform/ is rooms by job, ranked the same way inside it; every file of it
# lives in one of them:
#   0 system
#   1 commands
#   2 terminal, print, mail
#   3 documents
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
    command_line) echo 6 ;;
    shell) echo 7 ;;
    *) echo "unknown" ;;
  esac
}

# The headers of the operating system, the terminal library and the
# libraries behind the printers: only platform/ includes them (and
# shell/main.cpp, which builds the platform's objects).
system_header='^#include <(unistd|fcntl|poll|spawn|dirent|termios|signal|errno|pwd|grp|dlfcn|pthread|curses|ncurses|term|cairo|cairo-[a-z]+|glib|gmime/[a-z_-]+|fontconfig/[a-z_-]+)\.h>|^#include <sys/|^#include <(csignal|cerrno)>'

platform_rank() {
  case "$1" in
    system) echo 0 ;;
    commands) echo 1 ;;
    terminal | print | mail) echo 2 ;;
    documents) echo 3 ;;
    *) echo "unknown" ;;
  esac
}

# The room of platform/ a path (from src/) is in: platform/print/x.h -> print.
room_of() {
  local rest=${1#platform/}
  case "$rest" in
    */*) echo "${rest%%/*}" ;;
    *) echo "" ;;
  esac
}

status=0
while IFS= read -r file; do
  own=${file%%/*}
  if [ "$own" = platform ]; then
    own_room=$(room_of "$file")
    if [ -z "$own_room" ] || [ "$(platform_rank "$own_room")" = unknown ]; then
      echo "$file: every file of platform/ is in one of its rooms; add the room to scripts/check-layers.sh" >&2
      status=1
    fi
  fi
  own_rank=$(rank "$own")
  if [ "$own_rank" = unknown ]; then
    echo "$file: the folder $own is in no layer; add it to scripts/check-layers.sh" >&2
    status=1
    continue
  fi
  while IFS= read -r included; do
    folder=${included%%/*}
    if [ "$folder" = platform ] && [ "$own" = platform ]; then
      room=$(room_of "$included")
      [ "$room" = "$own_room" ] && continue
      room_rank=$(platform_rank "$room")
      if [ "$room_rank" = unknown ] || [ "$room_rank" -ge "$(platform_rank "$own_room")" ]; then
        echo "$file includes $included: platform/$room is not below platform/$own_room" >&2
        status=1
      fi
      continue
    fi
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

# No two files (a header and its source counting as one) include each other,
# not even through others: tsort finds every loop of the includes.
loops=$(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort | while IFS= read -r file; do
  unit=${file%.*}
  sed -n 's/^#include "\([^"]*\/[^"]*\)\.h".*/\1/p' "$file" | while IFS= read -r included; do
    [ "$included" != "$unit" ] && echo "$unit $included"
  done
done | tsort 2>&1 >/dev/null || true)
if [ -n "$loops" ]; then
  echo "the includes go round in a loop (a header and its source count as one):" >&2
  echo "$loops" | grep -v '^tsort: -: input contains a loop:$' | sed 's/^tsort: /  /' >&2
  status=1
fi

if [ "$status" -eq 0 ]; then echo "includes point down the layers and go round in no loop"; fi
exit "$status"
