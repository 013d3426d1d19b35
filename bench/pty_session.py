"""QUILLON on an 80x25 pseudo-terminal, for the benchmarks that time a key.

The program runs as it does for an operator; the time of a key is taken from
the moment its bytes are written to the terminal to the moment a text of the
screen that follows it arrives from the program, so the drawing is counted.
"""

import datetime
import fcntl
import os
import re
import pty
import select
import struct
import termios
import time

ENTER = b"\r"
ESCAPE = b"\x1b"
# Row 23 when the order screen waits in its first field, the requisitioner.
FIRST_FIELD_HELP = "Enter your DoD or ZEB-assigned Activity Address Code"


class Screen:
    """The 25 x 80 cells as the terminal shows them, from the program's bytes.

    Only what curses sends to an xterm is understood: cursor moves, erasing,
    repeating, inserting and deleting; colours and modes are passed over.
    """

    def __init__(self, rows=25, columns=80):
        self.rows, self.columns = rows, columns
        self.cells = [[" "] * columns for _ in range(rows)]
        self.row = self.column = 0
        self.top, self.bottom = 0, rows - 1
        self.last = " "
        self.pending = b""

    def text(self):
        return "\n".join("".join(row) for row in self.cells)

    def feed(self, data):
        data = self.pending + data
        self.pending = b""
        at = 0
        while at < len(data):
            byte = data[at]
            if byte == 0x1B:
                match = re.match(rb"\x1b(\[[\x30-\x3f]*[\x20-\x2f]*[\x40-\x7e]|\][^\x07]*\x07|[()][\x20-\x7e]|[\x20-\x7e])", data[at:])
                if not match:
                    self.pending = data[at:]
                    return
                self.escape(match.group(1).decode("latin-1"))
                at += match.end()
                continue
            at += 1
            if byte == 0x0D:
                self.column = 0
            elif byte == 0x0A:
                self.line_feed()
            elif byte == 0x08:
                self.column = max(0, self.column - 1)
            elif byte >= 0x20:
                self.put(chr(byte))

    def put(self, char):
        if self.column >= self.columns:
            self.column = 0
            self.line_feed()
        self.cells[self.row][self.column] = char
        self.last = char
        self.column += 1

    def line_feed(self):
        if self.row == self.bottom:
            del self.cells[self.top]
            self.cells.insert(self.bottom, [" "] * self.columns)
        else:
            self.row = min(self.rows - 1, self.row + 1)

    def escape(self, sequence):
        if not sequence.startswith("["):
            return
        final = sequence[-1]
        numbers = [int(n) if n.isdigit() else 0 for n in sequence[1:-1].lstrip("?").split(";")]
        n = max(1, numbers[0])
        row, column = self.row, min(self.column, self.columns - 1)
        blank = lambda count: [" "] * count
        if final in "Hf":
            self.row = max(1, numbers[0]) - 1
            self.column = (max(1, numbers[1]) if len(numbers) > 1 else 1) - 1
        elif final == "d":
            self.row = n - 1
        elif final in "G`":
            self.column = n - 1
        elif final == "A":
            self.row = max(0, row - n)
        elif final == "B":
            self.row = min(self.rows - 1, row + n)
        elif final == "C":
            self.column = min(self.columns - 1, column + n)
        elif final == "D":
            self.column = max(0, column - n)
        elif final == "K":
            start, end = {0: (column, self.columns), 1: (0, column + 1), 2: (0, self.columns)}[numbers[0]]
            self.cells[row][start:end] = blank(end - start)
        elif final == "J":
            if numbers[0] == 0:
                self.cells[row][column:] = blank(self.columns - column)
                for r in range(row + 1, self.rows):
                    self.cells[r] = blank(self.columns)
            elif numbers[0] in (2, 3):
                self.cells = [blank(self.columns) for _ in range(self.rows)]
        elif final == "X":
            end = min(self.columns, column + n)
            self.cells[row][column:end] = blank(end - column)
        elif final == "b":
            for _ in range(n):
                self.put(self.last)
        elif final == "@":
            line = self.cells[row]
            self.cells[row] = (line[:column] + blank(n) + line[column:])[: self.columns]
        elif final == "P":
            line = self.cells[row]
            self.cells[row] = line[:column] + line[column + n :] + blank(n)
            self.cells[row] = self.cells[row][: self.columns]
        elif final in "LM":
            for _ in range(n):
                if final == "L":
                    del self.cells[self.bottom]
                    self.cells.insert(row, blank(self.columns))
                else:
                    del self.cells[row]
                    self.cells.insert(self.bottom, blank(self.columns))
        elif final == "r":
            self.top = max(1, numbers[0]) - 1
            self.bottom = (numbers[1] if len(numbers) > 1 and numbers[1] else self.rows) - 1
            self.row = self.column = 0


class Session:
    def __init__(self, binary, folder):
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(folder)
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.environ["TERM"] = "xterm"
            os.environ.pop("NO_COLOR", None)
            os.execv(binary, [binary])
        self.pid = pid
        self.fd = fd
        self.screen = Screen()

    def send(self, keys):
        """Writes keys and returns the time they were written."""
        at = time.monotonic()
        os.write(self.fd, keys)
        return at

    def wait_for(self, text, timeout=120.0):
        """Reads the program's output until the screen shows `text`; returns that time."""
        end = time.monotonic() + timeout
        while text not in self.screen.text():
            left = end - time.monotonic()
            if left <= 0:
                raise TimeoutError("no %r on the screen:\n%s" % (text, self.screen.text()))
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                self.screen.feed(os.read(self.fd, 65536))
        return time.monotonic()

    def wait_for_row(self, row, text, timeout=120.0):
        """Reads the program's output until row `row` (from 1) holds `text`
        and blanks only; returns that time."""
        end = time.monotonic() + timeout
        while "".join(self.screen.cells[row - 1]).strip() != text:
            left = end - time.monotonic()
            if left <= 0:
                raise TimeoutError("no %r on row %d:\n%s" % (text, row, self.screen.text()))
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                self.screen.feed(os.read(self.fd, 65536))
        return time.monotonic()

    def type(self, keys, until):
        """Sends keys and waits for a text of the screen they lead to."""
        self.send(keys)
        self.wait_for(until)

    def quit(self):
        """Back to the main menu and option 9."""
        self.send(ESCAPE)
        self.wait_for("Enter a NUMBER from above")
        self.send(b"9")
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def julian_today():
    """The Julian date YDDD the program names today's order file by."""
    today = datetime.date.today()
    days_before = [0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334]
    day = days_before[today.month - 1] + today.day
    if today.year % 100 % 4 == 0 and today.month > 2:
        day += 1
    return "%d%03d" % (today.year % 10, day)


def record_line(stock, serial):
    """One order file line; every field passes its rule when kept with RETURN."""
    text = (
        "A0DRT10"
        + stock.ljust(15)
        + "EA00010W12ABC8142"
        + "%04d" % (serial % 10000)
        + "R      ANS      15   2B     F"
    )
    assert len(text) == 72
    return b'"' + text.encode() + b'"\r\n'


def write_order_file(path, items):
    with open(path, "wb") as out:
        out.write(b"".join(record_line("BENCH%06d" % n, n) for n in range(1, items + 1)))


def median(values):
    ordered = sorted(values)
    return ordered[len(ordered) // 2]
