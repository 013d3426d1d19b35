#!/usr/bin/env bash
# Peak memory of a review to the printer (main menu option 2, printer "Y",
# raw "R") of 1,000,000 items against one of 10 items, for the printer file,
# a device path (/dev/null), a spooler command (QUILLON_PRINTER='|cat') and a
# PDF document (QUILLON_PRINTER=%f.pdf).
# Each run is a fresh Release binary in tmux under `/usr/bin/time -v`; the
# figure is its "Maximum resident set size".
# Last line: the largest growth in kB, 1,000,000 items less 10 items.
#
#   QUILLON_BENCH_BINARY  the program (bench/run sets it)
#   ITEMS                 1000000 unless set
set -euo pipefail
binary=${QUILLON_BENCH_BINARY:?run it through bench/run, which builds the binary}
items=${ITEMS:-1000000}
cd "$(dirname "$0")/.."
source bench/lib/common.sh
make_workspace

orderFile() {
  mkdir -p "$work/$1"
  write_order_file "$1" "$work/$1/MAP8142.ORD"
}

# Peak resident memory in kB of one review of the folder's order file.
peak() {
  local folder="$work/$1" printer=$2
  rm -f "$folder/LPT1.PRN" "$work/time.out"
  tmux_ new-session -d -x 80 -y 25 -s bench -c "$folder" \
    "env TERM=xterm QUILLON_PRINTER='$printer' /usr/bin/time -v -o '$work/time.out' '$binary'; sleep 600"
  waitFor "Enter a NUMBER from above"
  tmux_ send-keys -t bench -l 2
  waitFor "Map File to Review"
  tmux_ send-keys -t bench -l MAP8142
  waitFor "Checklist or Raw Format"
  tmux_ send-keys -t bench -l YR
  # A document has no printer checklist; it says where it went.
  if [[ "$printer" == *.pdf ]]; then
    waitFor "(Press Any Key to Continue)"
  else
    waitFor "Before proceeding please make sure:"
  fi
  tmux_ send-keys -t bench -l x
  waitFor "Enter a NUMBER from above"
  tmux_ send-keys -t bench -l 9
  local deadline=$((SECONDS + 60))
  until [ -s "$work/time.out" ] && grep -q "Maximum resident" "$work/time.out"; do
    [ $SECONDS -gt $deadline ] && { echo "the program did not end" >&2; exit 1; }
    sleep 0.05
  done
  tmux_ kill-session -t bench
  sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.out"
}

orderFile 10
orderFile "$items"
worst=0
for printer in "" /dev/null "|cat" "%f.pdf"; do
  small=$(peak 10 "$printer")
  large=$(peak "$items" "$printer")
  name=${printer:-printer file}
  echo "peak memory, review to the printer ($name): 10 items $small kB, $items items $large kB, growth $((large - small)) kB"
  [ $((large - small)) -gt "$worst" ] && worst=$((large - small))
done
echo "$worst"
