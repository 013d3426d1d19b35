#!/usr/bin/env bash
# Time from start to the first full main menu on the screen: QUILLON against
# `dialog --menu` with the same nine rows, both in an 80 x 25 tmux window
# with TERM=xterm. The clock starts in the window's shell just before the
# program is started and stops when tmux shows the menu's last part; the
# median of several runs is printed. The last line is the ratio of QUILLON's
# median to dialog's.
#
#   bench/startup.sh [RUNS]   (QUILLON_BENCH_BINARY names the binary;
#                              build/quillon when unset; 9 runs by default)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${QUILLON_BENCH_BINARY:-$PWD/build/quillon}
runs=${1:-9}
[ -x "$binary" ] || { echo "no QUILLON binary at $binary" >&2; exit 1; }
command -v dialog >/dev/null || { echo "dialog is not installed" >&2; exit 1; }

work=$(mktemp -d)
source bench/lib/common.sh
trap 'stop_server; rm -rf "$work"' EXIT

# Sets `elapsed` to the milliseconds from the start of `command` until the
# pane shows `text`.
time_to_show() {
  local command=$1 text=$2
  next_server
  rm -rf "$work/folder" "$work/started" && mkdir "$work/folder"
  "${tmux[@]}" new-session -d -x 80 -y 25 -s startup -c "$work/folder" \
    "date +%s%N > $work/started; exec env TERM=xterm $command"
  local deadline=$(($(date +%s) + 10))
  until "${tmux[@]}" capture-pane -p -t startup 2>/dev/null | grep -qF -- "$text"; do
    [ "$(date +%s)" -lt "$deadline" ] || { echo "timed out waiting for: $text" >&2; exit 1; }
  done
  local shown
  shown=$(date +%s%N)
  elapsed=$(((shown - $(cat "$work/started")) / 1000000))
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

menu=(1 "Create an order" 2 "Review an order" 3 "Edit or delete an item" 4 "Set up defaults"
  5 "Print an order" 6 "HOW TO USE THIS PROGRAM" 7 "Erase order files" 8 "How ZEB can help YOU"
  9 "Exit to operating system")
dialog_command="dialog --menu 'MAIN MENU' 20 60 9"
for item in "${menu[@]}"; do dialog_command+=" '$item'"; done

quillon_times=()
dialog_times=()
for _ in $(seq "$runs"); do
  time_to_show "$binary" "Enter a NUMBER from above (1 thru 9)"
  quillon_times+=("$elapsed")
  time_to_show "$dialog_command" "<Cancel>"
  dialog_times+=("$elapsed")
done
stop_server
quillon_median=$(printf '%s\n' "${quillon_times[@]}" | median)
dialog_median=$(printf '%s\n' "${dialog_times[@]}" | median)

echo "runs: $runs"
echo "QUILLON to the main menu: ${quillon_median} ms (median; runs: ${quillon_times[*]})"
echo "dialog --menu: ${dialog_median} ms (median; runs: ${dialog_times[*]})"
awk -v q="$quillon_median" -v d="$dialog_median" 'BEGIN { printf "ratio %.2f\n", q / d }'
