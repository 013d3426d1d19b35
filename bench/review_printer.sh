#!/usr/bin/env bash
# Review of 100,000 items to the printer file (main menu option 2, printer
# "Y", raw "R" and then checklist "C") against an awk script that writes the
# same bytes from the same order file. The Release binary runs in tmux on a
# prepared folder; each figure is the median of interleaved rounds, timed
# from the key that ends the printer checklist to the main menu showing
# again. The bytes printed are checked against the awk output first.
# Last line: the larger of the two ratios, QUILLON / awk.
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

# The order file: lines of a double quote, the 72-column card image, a double
# quote and CR LF.
write_order_file "$items" "$work/MAP8142.ORD"

# The reference: the listing as the printer channel lays it out (80 columns:
# a piece that does not fit starts a new line, a line that reaches column 80
# ends at once).
cat > "$work/listing.awk" <<'AWK'
function put(text) {
  if (column > 0 && column + length(text) > 80) { printf "\r\n"; column = 0 }
  printf "%s", text
  column += length(text)
  if (column >= 80) { printf "\r\n"; column = 0 }
}
function number(value, width,   text) {
  text = sprintf("%" width "d", value)
  return length(text) > width ? "%" value : text
}
function end_line() { printf "\r\n"; column = 0 }
BEGIN {
  column = 0
  put("Order File MAP8142.ORD"); end_line(); end_line()
  if (raw) put("No.  DOCridM<stock  number>UIquantREQNERdateSERLdSUPPLMsFC   PROprRDDac     M")
  else put("No.   ZEB Stock Number       Unit       Quantity")
  end_line(); end_line()
}
{
  record = substr($0, 2, 72)
  quantity = substr(record, 25, 5) + 0
  total += quantity
  if (raw) {
    put(number(NR, 3) "  "); put(record " ")
  } else {
    put(number(NR, 3) "   "); put(substr(record, 8, 15) "         ")
    put(substr(record, 23, 2) "          "); put(number(quantity, 5))
  }
  end_line()
}
END {
  end_line()
  put("<End of File>            Total Quantity = " number(total, 5)); end_line()
}
AWK

tmux_ new-session -d -x 80 -y 25 -s bench -c "$work" "env -u QUILLON_PRINTER TERM=xterm '$binary'"
waitFor "Enter a NUMBER from above"


# One review to LPT1.PRN; prints the milliseconds it took.
review() {
  rm -f "$work/LPT1.PRN"
  timed_review "$1"
}

reference() {
  local start
  start=$(now)
  LC_ALL=C "$awk" -v raw="$1" -f "$work/listing.awk" "$work/MAP8142.ORD" > "$work/awk.out"
  echo $((($(now) - start) / 1000000))
}

worst=0
for format in R C; do
  raw=$([ "$format" = R ] && echo 1 || echo 0)
  review "$format" > /dev/null
  reference "$raw" > /dev/null
  if ! cmp -s "$work/LPT1.PRN" "$work/awk.out"; then
    echo "the printed bytes differ from the awk output ($format)" >&2
    cmp "$work/LPT1.PRN" "$work/awk.out" >&2 || true
    exit 1
  fi
  ours=()
  theirs=()
  for ((round = 0; round < rounds; round++)); do
    ours+=("$(review "$format")")
    theirs+=("$(reference "$raw")")
  done
  q=$(echo "${ours[*]}" | median)
  a=$(echo "${theirs[*]}" | median)
  name=$([ "$format" = R ] && echo raw || echo checklist)
  ratio=$("$awk" -v q="$q" -v a="$a" 'BEGIN { printf "%.2f", q / (a > 0 ? a : 1) }')
  echo "review of $items items to the printer file, $name: QUILLON $q ms, awk $a ms, ratio $ratio"
  worst=$("$awk" -v w="$worst" -v r="$ratio" 'BEGIN { print (r > w ? r : w) }')
done
tmux_ send-keys -t bench -l 9
echo "$worst"
