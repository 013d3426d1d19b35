#!/usr/bin/env bash
# Review of 100,000 items to a PDF document (QUILLON_PRINTER=%f.pdf, main
# menu option 2, printer "Y", raw "R") against the CUPS filter texttopdf
# (cups-filters) making a PDF of the same printed bytes, which a first run
# to LPT1.PRN gives. The Release binary runs in tmux on a prepared folder;
# each figure is the median of interleaved rounds: QUILLON from the key that
# answers the last question (a document has no printer checklist) to the
# line that says where the document went, texttopdf from its start to its
# end. The document's pages are checked against the bytes'
# first.
# Last line: the ratio, QUILLON / texttopdf.
#
#   QUILLON_BENCH_BINARY  the program (bench/run sets it)
#   ITEMS, ROUNDS         100000 and 5 unless set
set -euo pipefail
binary=${QUILLON_BENCH_BINARY:?run it through bench/run, which builds the binary}
items=${ITEMS:-100000}
rounds=${ROUNDS:-5}
texttopdf=/usr/lib/cups/filter/texttopdf
[ -x "$texttopdf" ] || { echo "no $texttopdf: install cups-filters" >&2; exit 1; }
cd "$(dirname "$0")/.."
source bench/lib/common.sh
make_workspace

write_order_file "$items" "$work/MAP8142.ORD"

# Starts the program with a printer setting, on Letter paper as texttopdf's.
start() {
  tmux_ new-session -d -x 80 -y 25 -s bench -c "$work" \
    "env TERM=xterm PAPERSIZE=letter QUILLON_PRINTER='$1' '$binary'"
  waitFor "Enter a NUMBER from above"
}


reference() {
  local start
  start=$(now)
  "$texttopdf" 1 bench review 1 "" "$work/LPT1.PRN" > "$work/texttopdf.pdf" 2>/dev/null
  echo $((($(now) - start) / 1000000))
}

# The printed bytes, once.
start "$work/LPT1.PRN"
timed_review R > /dev/null
tmux_ send-keys -t bench -l 9
next_server

start "%f.pdf"
timed_pdf_review R > /dev/null
lines=$(tr -cd '\n' < "$work/LPT1.PRN" | wc -c)
pages=$(pdfinfo "$work/MAP8142.pdf" | sed -n 's/^Pages: *//p')
if [ "$pages" -ne $(((lines + 65) / 66)) ]; then
  echo "the document has $pages pages for $lines printed lines" >&2
  exit 1
fi
ours=()
theirs=()
for ((round = 0; round < rounds; round++)); do
  ours+=("$(timed_pdf_review R)")
  theirs+=("$(reference)")
done
tmux_ send-keys -t bench -l 9
q=$(echo "${ours[*]}" | median)
t=$(echo "${theirs[*]}" | median)
ratio=$("$awk" -v q="$q" -v t="$t" 'BEGIN { printf "%.2f", q / (t > 0 ? t : 1) }')
echo "review of $items items to a PDF document, raw, $pages pages: QUILLON $q ms, texttopdf $t ms, ratio $ratio"
echo "$ratio"
