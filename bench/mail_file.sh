#!/usr/bin/env bash
# Option 5 with output format 4 (electronic mail) and QUILLON_MAIL=%f.eml:
# the 100,000-item order file becomes its message file MAP8142.eml, against
# a raw review of the same file to the printer file (option 2, printer "Y",
# raw "R"), the measure of one streaming pass over the file. The Release
# binary runs in tmux on a prepared folder; each time is the median of
# interleaved rounds, from the key that ends the file name (mail) or the
# printer checklist (review) to the screen that follows. Then the peak
# memory (`/usr/bin/time -v`, "Maximum resident set size") of a fresh
# program making the message of 100,000 items against one of 10 items.
# Last line: the ratio of the times, mail / review.
#
#   QUILLON_BENCH_BINARY  the program (bench/run sets it)
#   ITEMS, ROUNDS         100000 and 5 unless set
set -euo pipefail
binary=${QUILLON_BENCH_BINARY:?run it through bench/run, which builds the binary}
items=${ITEMS:-100000}
rounds=${ROUNDS:-5}
cd "$(dirname "$0")/.."
source bench/lib/common.sh
make_workspace

# A folder with the order file and REQDEF.DAT choosing electronic mail.
prepare() {
  mkdir -p "$work/$1"
  write_order_file "$1" "$work/$1/MAP8142.ORD"
  {
    printf '4\r\n'
    for ((entry = 0; entry < 15; entry++)); do printf '"",0\r\n'; done
  } > "$work/$1/REQDEF.DAT"
}

# Starts the program in the folder, under /usr/bin/time when asked.
start() {
  local folder=$1 timed=${2:-}
  local program="'$binary'"
  [ -n "$timed" ] && program="/usr/bin/time -v -o '$work/time.out' '$binary'"
  tmux_ new-session -d -x 80 -y 25 -s bench -c "$work/$folder" \
    "env -u QUILLON_PRINTER TERM=xterm QUILLON_MAIL=%f.eml QUILLON_MAIL_TO=orders@example.org $program; sleep 600"
  waitFor "Enter a NUMBER from above"
}

# One message of the order file; prints the milliseconds it took.
mail() {
  rm -f "$work/$items/MAP8142.eml"
  tmux_ send-keys -t bench -l 5
  waitFor "Which Order (.ORD) File to Print?"
  tmux_ send-keys -t bench -l MAP814
  waitFor "[MAP814 ]"
  local begin
  begin=$(now)
  tmux_ send-keys -t bench -l 2
  waitFor "(Press Any Key to Continue)"
  local took=$((($(now) - begin) / 1000000))
  tmux_ send-keys -t bench -l x
  waitFor "Enter a NUMBER from above"
  echo "$took"
}


# One raw review of the order file to LPT1.PRN; prints the milliseconds.
review() {
  rm -f "$work/$items/LPT1.PRN"
  timed_review R
}

prepare 10
prepare "$items"
start "$items"
mail > /dev/null
# The message is whole: every item's two lines and its card image.
texts=$(grep -c '^[0-9]*\.  A0D/' "$work/$items/MAP8142.eml" || true)
[ "$texts" -eq "$items" ] || { echo "the message holds $texts item texts, not $items" >&2; exit 1; }
review > /dev/null
ours=()
theirs=()
for ((round = 0; round < rounds; round++)); do
  ours+=("$(mail)")
  theirs+=("$(review)")
done
tmux_ send-keys -t bench -l 9
next_server
q=$(echo "${ours[*]}" | median)
r=$(echo "${theirs[*]}" | median)
size=$(stat -c %s "$work/$items/MAP8142.eml")

# Peak resident memory in kB of a program that makes one message.
peak() {
  rm -f "$work/time.out"
  start "$1" timed
  mail > /dev/null
  tmux_ send-keys -t bench -l 9
  local deadline=$((SECONDS + 60))
  until [ -s "$work/time.out" ] && grep -q "Maximum resident" "$work/time.out"; do
    [ $SECONDS -gt $deadline ] && { echo "the program did not end" >&2; exit 1; }
    sleep 0.05
  done
  next_server
  sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.out"
}
small=$(peak 10)
large=$(peak "$items")

ratio=$("$awk" -v q="$q" -v r="$r" 'BEGIN { printf "%.2f", q / (r > 0 ? r : 1) }')
echo "message file of $items items ($size bytes): QUILLON $q ms, raw review to the printer file $r ms, ratio $ratio"
echo "peak memory of the message: 10 items $small kB, $items items $large kB, growth $((large - small)) kB"
echo "$ratio"
