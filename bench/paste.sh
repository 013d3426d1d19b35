#!/usr/bin/env bash
# Processor time of pasted text: 100 KB and 1 MB of letters pasted (tmux
# `paste-buffer`) into the stock number field of the order screen, in an
# 80 x 25 tmux window with TERM=xterm. The field takes the first 15 letters
# and moves on to the unit of issue, which refuses every two letters that
# fill it ("AA" is no unit of issue) with a bell. The figure is the
# program's processor time (user and system, from /proc/PID/schedstat) from
# the paste until it has read and answered all of it; the bells that reached
# the terminal are counted against those owed. The last line is the 1 MB
# figure against the goal of one second.
#
#   bench/paste.sh        (QUILLON_BENCH_BINARY names the binary;
#                          build/quillon when unset)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${QUILLON_BENCH_BINARY:-$PWD/build/quillon}
[ -x "$binary" ] || { echo "no QUILLON binary at $binary" >&2; exit 1; }

work=$(mktemp -d)
source bench/lib/common.sh
trap 'stop_server; rm -rf "$work"' EXIT
stock=15  # the letters the stock number takes

wait_for_text() {
  for _ in $(seq 500); do
    "${tmux[@]}" capture-pane -p -t bench | grep -qF -- "$1" && return 0
    sleep 0.01
  done
  echo "timed out waiting for: $1" >&2
  exit 1
}

# The program's processor time in nanoseconds and the bytes it has read.
cpu_of() { awk '{ print $1 }' "/proc/$1/schedstat"; }
read_of() { awk '/^rchar:/ { print $2 }' "/proc/$1/io"; }

# Sets `cpu_ms` to the processor time of a paste of `size` letters and
# `bells` to the bells the terminal received.
paste_into_stock_number() {
  local size=$1 pid
  next_server
  rm -rf "$work/folder" && mkdir "$work/folder"
  "${tmux[@]}" new-session -d -x 80 -y 25 -s bench -c "$work/folder" \
    "exec env TERM=xterm $binary"
  wait_for_text "Enter a NUMBER from above (1 thru 9)"
  pid=$("${tmux[@]}" display-message -p -t bench '#{pane_pid}')
  "${tmux[@]}" send-keys -t bench 1
  wait_for_text "Requisitioner  ["
  # Requisitioner, DOC-ID and routing identifier fill and move on; RETURN
  # leaves the media and status code empty.
  "${tmux[@]}" send-keys -t bench -l W12ABCA0DRT1
  "${tmux[@]}" send-keys -t bench Enter
  wait_for_text "Routing ID  [RT1]"
  sleep 0.2
  head -c "$size" /dev/zero | tr '\0' 'A' >"$work/paste"
  "${tmux[@]}" load-buffer -b paste "$work/paste"
  "${tmux[@]}" pipe-pane -t bench -o "cat > $work/sent"
  sleep 0.1
  local read_before cpu_before
  read_before=$(read_of "$pid")
  cpu_before=$(cpu_of "$pid")
  "${tmux[@]}" paste-buffer -b paste -t bench
  # All of it read, and then no more processor time spent.
  until [ $(($(read_of "$pid") - read_before)) -ge "$size" ]; do sleep 0.01; done
  local previous=-1 now
  while now=$(cpu_of "$pid") && [ "$now" != "$previous" ]; do
    previous=$now
    sleep 0.2
  done
  cpu_ms=$(((now - cpu_before) / 1000000))
  "${tmux[@]}" pipe-pane -t bench
  sleep 0.1
  bells=$(tr -cd '\a' <"$work/sent" | wc -c)
  "${tmux[@]}" capture-pane -p -t bench | grep -qF "STK NO  [AAAAAAAAAAAAAAA]" ||
    { echo "the paste did not reach the stock number field" >&2; exit 1; }
}

printf '%-10s %12s %10s %10s\n' paste "processor" bells owed
for size in 102400 1048576; do
  paste_into_stock_number "$size"
  printf '%-10s %9s ms %10s %10s\n' "$((size / 1024)) KB" "$cpu_ms" "$bells" "$(((size - stock) / 2))"
done
awk -v q="$cpu_ms" 'BEGIN { printf "ratio %.2f\n", q / 1000 }'
