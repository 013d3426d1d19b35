#!/usr/bin/env bash
# Option 3: the save after editing record 50,000 of a 100,000-item order file,
# against cp + sync + mv + sync of the same file. The real program runs on a
# pseudo-terminal (bench/pty_session.py); the time runs from the RETURN in
# the save box to the edit screen drawn again, so it holds the rewrite and
# the drawing. Medians of 5 interleaved runs; the last line is the ratio.
set -euo pipefail
cd "$(dirname "$0")"
binary="${QUILLON_BENCH_BINARY:?run through bench/run}"
../scripts/ensure-deps.sh python3
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
python3 - "$binary" "$folder" <<'PYTHON'
import os, subprocess, sys, time
from pty_session import ENTER, FIRST_FIELD_HELP, Session, median, write_order_file

binary, folder = sys.argv[1], sys.argv[2]
order = os.path.join(folder, "MAP8142.ORD")
items, edited = 100000, 50000
write_order_file(order, items)

def save_after_edit(quantity):
    session = Session(binary, folder)
    session.wait_for("Enter a NUMBER from above")
    session.type(b"3", "EDIT OR DELETE ITEM SCREEN")
    session.send(b"BENCH%06d" % edited + ENTER + ENTER + b"MAP8142" + ENTER)
    session.wait_for_row(23, FIRST_FIELD_HELP)
    # Requisitioner to unit of issue kept, a new quantity, the date to the
    # management code kept: the cursor is in the save box.
    session.send(ENTER * 6 + quantity + ENTER * 10)
    session.wait_for("Press [Return] to save this record")
    start = session.send(ENTER)
    end = session.wait_for_row(20, "[-->] to Copy Character")
    session.quit()
    with open(order, "rb") as file:
        file.seek((edited - 1) * 76 + 1 + 24)
        assert file.read(5) == quantity, "the edit did not reach the file"
    return end - start

def copy_and_rename():
    copy = os.path.join(folder, "MAP8142.TMP")
    start = time.monotonic()
    subprocess.run(["cp", order, copy], check=True)
    subprocess.run(["sync", copy], check=True)
    subprocess.run(["mv", copy, order], check=True)
    subprocess.run(["sync", folder], check=True)
    return time.monotonic() - start

quillon, reference = [], []
for run in range(5):
    quillon.append(save_after_edit(b"%05d" % (run + 20)))
    reference.append(copy_and_rename())
q, r = median(quillon), median(reference)
print("save after editing record 50,000 of 100,000: %.3f s" % q)
print("cp + sync + mv + sync of the same file: %.3f s" % r)
print("ratio %.2f" % (q / r))
PYTHON
