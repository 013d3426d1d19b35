#!/usr/bin/env bash
# Option 5 with output format 2 (Standard Form 344) to a PDF document
# (QUILLON_PRINTER=%f.pdf): an order of 1,600 items, 100 sheets, drawn whole
# (the default) against the same run in blank mode (QUILLON_PDF_FORMS=blank,
# the printed text alone), the cost of drawing the form. Two Release
# binaries run side by side in tmux on one prepared folder, one in each
# mode; each figure is the median of interleaved rounds, from the key that
# ends the file name to the line that says where the document went. Both
# documents are checked for their 100 pages first. Then the peak memory
# (`/usr/bin/time -v`, "Maximum resident set size") of a fresh program
# drawing the form of ten times the items against one of 16 items.
# Last line: the ratio of the times, drawn / blank.
#
#   QUILLON_BENCH_BINARY  the program (bench/run sets it)
#   ITEMS, ROUNDS         1600 and 5 unless set
set -euo pipefail
binary=${QUILLON_BENCH_BINARY:?run it through bench/run, which builds the binary}
items=${ITEMS:-1600}
rounds=${ROUNDS:-5}
cd "$(dirname "$0")/.."
source bench/lib/common.sh
make_workspace

# A folder with an order file of so many items, REQDEF.DAT choosing the
# SF 344 and its header file.
prepare() {
  mkdir -p "$1"
  write_order_file "$2" "$1/MAP8142.ORD"
  {
    printf '2\r\n'
    for ((entry = 0; entry < 15; entry++)); do printf '"",0\r\n'; done
  } > "$1/REQDEF.DAT"
  {
    printf '"%s"\r\n' "J DOE, MAP LIBRARIAN, BLDG 12A" "ROOM 4" "555-0100"
    for ((line = 0; line < 16; line++)); do printf '"REMARK %d"\r\n' "$line"; done
  } > "$1/HEADSF34.DAT"
}
prepare "$work" "$items"

# Waits until the session shows the text, as waitFor does for "bench".
waitIn() {
  local deadline=$((SECONDS + 600))
  until tmux_ capture-pane -p -t "$1" 2>/dev/null | grep -qF -- "$2"; do
    if [ $SECONDS -gt $deadline ]; then
      echo "timed out waiting for: $2" >&2
      tmux_ capture-pane -p -t "$1" >&2 || true
      exit 1
    fi
    sleep 0.002
  done
}

# A session of the program for a mode of the forms, each writing its own
# document.
start() {
  mkdir -p "$work/$1"
  tmux_ new-session -d -x 80 -y 25 -s "$1" -c "$work" \
    "env TERM=xterm PAPERSIZE=letter QUILLON_PDF_FORMS=$1 QUILLON_PRINTER='$work/$1/%f.pdf' '$binary'"
  waitIn "$1" "Enter a NUMBER from above"
}

# One print of the order in a session's mode; prints the milliseconds.
print() {
  tmux_ send-keys -t "$1" -l 5
  waitIn "$1" "Which Order (.ORD) File to Print?"
  tmux_ send-keys -t "$1" -l MAP814
  waitIn "$1" "[MAP814 ]"
  local begin
  begin=$(now)
  tmux_ send-keys -t "$1" -l 2
  waitIn "$1" "written to"
  local took=$((($(now) - begin) / 1000000))
  tmux_ send-keys -t "$1" -l x
  waitIn "$1" "Enter a NUMBER from above"
  echo "$took"
}

start drawn
start blank
print drawn > /dev/null
print blank > /dev/null
sheets=$(((items + 15) / 16))
for mode in drawn blank; do
  pages=$(pdfinfo "$work/$mode/MAP8142.pdf" | sed -n 's/^Pages: *//p')
  if [ "$pages" -ne "$sheets" ]; then
    echo "the $mode document has $pages pages for $sheets sheets" >&2
    exit 1
  fi
done
drawn=()
blank=()
for ((round = 0; round < rounds; round++)); do
  drawn+=("$(print drawn)")
  blank+=("$(print blank)")
done
d=$(echo "${drawn[*]}" | median)
b=$(echo "${blank[*]}" | median)
sizeDrawn=$(stat -c %s "$work/drawn/MAP8142.pdf")
sizeBlank=$(stat -c %s "$work/blank/MAP8142.pdf")
ratio=$("$awk" -v d="$d" -v b="$b" 'BEGIN { printf "%.2f", d / (b > 0 ? b : 1) }')
tmux_ kill-session -t drawn
tmux_ kill-session -t blank

# Peak resident memory in kB of a fresh program drawing the SF 344 of a
# folder's order.
peak() {
  local folder="$work/peak-$1"
  prepare "$folder" "$1"
  rm -f "$work/time.out"
  tmux_ new-session -d -x 80 -y 25 -s peak -c "$folder" \
    "env TERM=xterm PAPERSIZE=letter QUILLON_PRINTER=%f.pdf /usr/bin/time -v -o '$work/time.out' '$binary'; sleep 600"
  waitIn peak "Enter a NUMBER from above"
  print peak > /dev/null
  tmux_ send-keys -t peak -l 9
  local deadline=$((SECONDS + 60))
  until [ -s "$work/time.out" ] && grep -q "Maximum resident" "$work/time.out"; do
    [ $SECONDS -gt $deadline ] && { echo "the program did not end" >&2; exit 1; }
    sleep 0.05
  done
  tmux_ kill-session -t peak
  sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.out"
}
small=$(peak 16)
large=$(peak $((items * 10)))

echo "SF 344 of $items items, $sheets sheets, to a PDF document: drawn $d ms ($sizeDrawn bytes), blank $b ms ($sizeBlank bytes), ratio $ratio"
echo "peak memory, SF 344 drawn: 16 items $small kB, $((items * 10)) items $large kB, growth $((large - small)) kB"
echo "$ratio"
