#!/usr/bin/env bash
# Bytes written to the terminal per typed character: QUILLON's order screen
# (the requisitioner field) against `dialog --inputbox`, both in an 80 x 25
# tmux window with TERM=xterm, read through `tmux pipe-pane`. Each key is
# sent on its own and the next one only once the screen shows it, so every
# key gets its own screen update. QUILLON is measured with its default
# colours and with NO_COLOR=1, for typing, Backspace and the right arrow
# (the copy-character key). The last line is the ratio of QUILLON's bytes
# per typed character (default colours) to dialog's.
#
#   bench/terminal_bytes.sh        (QUILLON_BENCH_BINARY names the binary;
#                                   build/quillon when unset)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${QUILLON_BENCH_BINARY:-$PWD/build/quillon}
[ -x "$binary" ] || { echo "no QUILLON binary at $binary" >&2; exit 1; }
command -v dialog >/dev/null || { echo "dialog is not installed" >&2; exit 1; }

work=$(mktemp -d)
source bench/lib/common.sh
trap 'stop_server; rm -rf "$work"' EXIT
keys=5  # keys of each kind; the requisitioner field holds six characters

# Polls until the pane shows the text or its cursor stands at the column.
wait_for_text() {
  for _ in $(seq 500); do
    "${tmux[@]}" capture-pane -p -t bench | grep -qF -- "$1" && return 0
    sleep 0.01
  done
  echo "timed out waiting for: $1" >&2
  exit 1
}
wait_for_column() {
  for _ in $(seq 500); do
    [ "$("${tmux[@]}" display-message -p -t bench '#{cursor_x}')" = "$1" ] && return 0
    sleep 0.01
  done
  echo "timed out waiting for the cursor at column $(($1 + 1))" >&2
  exit 1
}

start() {
  next_server
  rm -rf "$work/folder" && mkdir "$work/folder"
  "${tmux[@]}" new-session -d -x 80 -y 25 -s bench -c "$work/folder" "$1"
}

# Sends `keys` keys, each once the cursor has moved for the one before, and
# prints the bytes per key that reached the terminal.
measure() {
  local key=$1 column=$2 step=$3 out="$work/bytes"
  : >"$out"
  "${tmux[@]}" pipe-pane -t bench -o "cat >> $out"
  sleep 0.1
  for _ in $(seq "$keys"); do
    "${tmux[@]}" send-keys -t bench "$key"
    column=$((column + step))
    wait_for_column "$column"
  done
  sleep 0.2  # nothing more follows: the last update is whole
  "${tmux[@]}" pipe-pane -t bench
  sleep 0.1
  awk -v bytes="$(wc -c <"$out")" -v n="$keys" 'BEGIN { printf "%.1f", bytes / n }'
}

# Sets q_type, q_back and q_right to QUILLON's bytes per key.
quillon() {
  local environment=$1
  start "env TERM=xterm $environment $binary"
  wait_for_text "Enter a NUMBER from above (1 thru 9)"
  "${tmux[@]}" send-keys -t bench 1
  wait_for_text "Requisitioner  ["
  wait_for_column 16
  q_type=$(measure A 16 1)
  q_back=$(measure BSpace $((16 + keys)) -1)
  q_right=$(measure Right 16 1)
}

# Sets d_type and d_back to dialog's bytes per key.
dialog_inputbox() {
  start "env TERM=xterm dialog --inputbox 'Requisitioner' 8 40"
  wait_for_text "Requisitioner"
  sleep 0.2
  local column
  column=$("${tmux[@]}" display-message -p -t bench '#{cursor_x}')
  d_type=$(measure A "$column" 1)
  d_back=$(measure BSpace $((column + keys)) -1)
}

quillon "NO_COLOR=1"
n_type=$q_type n_back=$q_back n_right=$q_right
quillon ""
dialog_inputbox
stop_server

printf '%-34s %8s %10s %12s\n' "bytes per key" typing Backspace "right arrow"
printf '%-34s %8s %10s %12s\n' "QUILLON, default colours" "$q_type" "$q_back" "$q_right"
printf '%-34s %8s %10s %12s\n' "QUILLON, NO_COLOR=1" "$n_type" "$n_back" "$n_right"
printf '%-34s %8s %10s %12s\n' "dialog --inputbox" "$d_type" "$d_back" "-"
awk -v q="$q_type" -v d="$d_type" 'BEGIN { printf "ratio %.2f\n", q / d }'
