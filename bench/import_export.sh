#!/usr/bin/env bash
# The command line against awk: `quillon import` of 100,000 CSV rows (every
# row checked by the order screen's rules, appended under the folder lock
# and flushed to the disk) against an awk script that formats the same
# records into the same order file bytes (no checks, no flush); `quillon
# export` of those 100,000 items as CSV against an awk script that writes
# the same CSV from the order file. Each figure is the median of
# interleaved rounds; the outputs are checked against awk's first. Then the
# peak memory of an import of 100,000 rows against one of 1,000.
# Last line: the import's ratio and the export's, QUILLON / awk.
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
cd "$work"

# The defaults the rows take (format, then the fifteen values and flags).
printf '1\r\n"W12ABC",0\r\n"A0D",0\r\n"RT1",0\r\n"0",0\r\n"EA",0\r\n"0001",1\r\n"R",0\r\n"",0\r\n"A",0\r\n"NS",0\r\n"",0\r\n"15",0\r\n"",0\r\n"2B",0\r\n"F",0\r\n' > REQDEF.DAT
wants() {
  "$awk" -v n="$1" 'BEGIN {
    printf "stockNumber,quantity,priority\r\n"
    for (i = 1; i <= n; i++) printf "STK%06d,%d,%02d\r\n", i, i % 99 + 1, i % 15 + 1
  }' > "$2"
}
wants "$items" wants.csv
wants 1000 small.csv
date=$(( $(date +%y) % 10 ))$(date +%j)

# The records the import makes, as awk formats them.
cat > format.awk <<'AWK'
BEGIN { FS = ","; ORS = "\r\n" }
NR > 1 {
  sub(/\r$/, "", $3)
  printf "\"A0DRT10%-15sEA%05dW12ABC%s%04dR      ANS      %s   2B     F\"\r\n",
    $1, $2, date, (NR - 1) % 10000, $3
}
AWK
# The CSV export writes, from the order file.
cat > export.awk <<'AWK'
function cell(text) { sub(/ +$/, "", text); return text }
BEGIN {
  printf "file,record,docId,routingId,mediaStatus,stockNumber,unitOfIssue,quantity,"
  printf "requisitioner,julianDate,serial,demandCode,supplementaryAddress,signalCode,"
  printf "fundCode,projectCode,priority,requiredDeliveryDate,adviceCode,managementCode\r\n"
}
{
  r = substr($0, 2, 72)
  printf "MAP8142.ORD,%d,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s\r\n", NR,
    cell(substr(r, 1, 3)), cell(substr(r, 4, 3)), cell(substr(r, 7, 1)), cell(substr(r, 8, 15)),
    cell(substr(r, 23, 2)), cell(substr(r, 25, 5)), cell(substr(r, 30, 6)), cell(substr(r, 36, 4)),
    cell(substr(r, 40, 4)), cell(substr(r, 44, 1)), cell(substr(r, 45, 6)), cell(substr(r, 51, 1)),
    cell(substr(r, 52, 2)), cell(substr(r, 57, 3)), cell(substr(r, 60, 2)), cell(substr(r, 62, 3)),
    cell(substr(r, 65, 2)), cell(substr(r, 72, 1))
}
AWK

ms() { echo $((($2 - $1) / 1000000)); }
import_once() {
  rm -f MAP8142.ORD
  local begin
  begin=$(now)
  "$binary" import --into MAP8142.ORD wants.csv > /dev/null
  ms "$begin" "$(now)"
}
awk_import_once() {
  local begin
  begin=$(now)
  "$awk" -v date="$date" -f format.awk wants.csv > awk.ORD
  ms "$begin" "$(now)"
}
export_once() {
  local begin
  begin=$(now)
  "$binary" export MAP8142.ORD > export.csv
  ms "$begin" "$(now)"
}
awk_export_once() {
  local begin
  begin=$(now)
  "$awk" -f export.awk MAP8142.ORD > awk.csv
  ms "$begin" "$(now)"
}

import_once > /dev/null
awk_import_once > /dev/null
cmp MAP8142.ORD awk.ORD || { echo "the import's order file is not awk's" >&2; exit 1; }
export_once > /dev/null
awk_export_once > /dev/null
cmp export.csv awk.csv || { echo "the export is not awk's CSV" >&2; exit 1; }

imports=() awk_imports=() exports=() awk_exports=()
for ((round = 0; round < rounds; round++)); do
  imports+=("$(import_once)")
  awk_imports+=("$(awk_import_once)")
  exports+=("$(export_once)")
  awk_exports+=("$(awk_export_once)")
done
import_ms=$(echo "${imports[@]}" | median)
awk_import_ms=$(echo "${awk_imports[@]}" | median)
export_ms=$(echo "${exports[@]}" | median)
awk_export_ms=$(echo "${awk_exports[@]}" | median)

rm -f MAP8142.ORD
big_kb=$( { /usr/bin/time -f %M "$binary" import --into MAP8142.ORD wants.csv > /dev/null; } 2>&1)
rm -f MAP8142.ORD
small_kb=$( { /usr/bin/time -f %M "$binary" import --into MAP8142.ORD small.csv > /dev/null; } 2>&1)

echo "import of $items rows: $import_ms ms; awk formatting them: $awk_import_ms ms"
echo "export of $items items as CSV: $export_ms ms; awk over the order file: $awk_export_ms ms"
echo "peak memory of the import: $big_kb kB; of 1,000 rows: $small_kb kB"
awk -v a="$import_ms" -v b="$awk_import_ms" -v c="$export_ms" -v d="$awk_export_ms" \
  'BEGIN { printf "import %.2f (goal: 1.5 or less), export %.2f (goal: 1.0 or less)\n", a / b, c / d }'
