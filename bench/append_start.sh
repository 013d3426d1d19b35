#!/usr/bin/env bash
# Option 1 "A" (append to the existing order file of the day) on a
# 1,000,000-item file: the time from the key to the first field of the order
# screen, with its help lines, on a pseudo-terminal (bench/pty_session.py).
# Median of 5 runs; the last line is the time as a ratio to the 10 ms goal.
set -euo pipefail
cd "$(dirname "$0")"
binary="${QUILLON_BENCH_BINARY:?run through bench/run}"
../scripts/ensure-deps.sh python3
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
python3 - "$binary" "$folder" <<'PYTHON'
import os, sys
from pty_session import FIRST_FIELD_HELP, Session, julian_today, median, write_order_file

binary, folder = sys.argv[1], sys.argv[2]
write_order_file(os.path.join(folder, "MAP%s.ORD" % julian_today()), 1000000)
goal = 0.010

def append_start():
    session = Session(binary, folder)
    session.wait_for("Enter a NUMBER from above")
    session.send(b"1")
    session.wait_for("Overwrite or Append to Existing File? (O/A) [A]")
    start = session.send(b"A")
    end = session.wait_for_row(23, FIRST_FIELD_HELP)
    session.quit()
    return end - start

time = median([append_start() for _ in range(5)])
print("option 1 \"A\" on 1,000,000 items, key to first field: %.1f ms (goal %.0f ms)" % (time * 1000, goal * 1000))
print("ratio %.2f" % (time / goal))
PYTHON
