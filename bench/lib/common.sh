# What the benchmarks that drive the program in tmux share; sourced, not run.

awk=$(command -v gawk || command -v awk)

# Writes an order file of `count` items: a double quote, the 72-column card
# image, a double quote and CR LF a line, each item with its own stock
# number, quantity and serial.
#   write_order_file COUNT FILE
write_order_file() {
  "$awk" -v n="$1" 'BEGIN {
    for (i = 1; i <= n; i++)
      printf "\"A0DRT10%-15sEA%05dW12ABC8142%04dR      ANS      15   2B     F\"\r\n",
        "STK" i, i % 99 + 1, i % 10000
  }' > "$2"
}

# One tmux server of its own for each run of a program: a server just told
# to end may still be there when the next run starts. "${tmux[@]}" is the
# tmux command of the current run's server; next_server ends it and starts
# the count of the next one.
bench_server="quillon-bench-$$"
bench_run=0
tmux=(tmux -L "$bench_server-$bench_run" -f /dev/null)

# Ends the current server and removes the socket it leaves behind.
stop_server() {
  local socket
  socket=$("${tmux[@]}" display-message -p '#{socket_path}' 2>/dev/null) || true
  "${tmux[@]}" kill-server 2>/dev/null || true
  if [ -n "$socket" ]; then rm -f "$socket"; fi
}

next_server() {
  stop_server
  bench_run=$((bench_run + 1))
  tmux=(tmux -L "$bench_server-$bench_run" -f /dev/null)
}

# A scratch folder for the run, $work, removed at the end together with the
# run's tmux server; tmux_ runs tmux on that server.
make_workspace() {
  work=$(mktemp -d)
  trap 'stop_server; rm -rf "$work"' EXIT
}
tmux_() { "${tmux[@]}" "$@"; }

now() { date +%s%N; }

# Waits until the pane "bench" shows the text; after 600 seconds it gives up
# and shows the pane.
waitFor() {
  local deadline=$((SECONDS + 600))
  until tmux_ capture-pane -p -t bench 2>/dev/null | grep -qF -- "$1"; do
    if [ $SECONDS -gt $deadline ]; then
      echo "timed out waiting for: $1" >&2
      tmux_ capture-pane -p -t bench >&2 || true
      exit 1
    fi
    sleep 0.002
  done
}

# The median of $rounds numbers given one a line or separated by blanks.
median() { tr ' ' '\n' | sort -n | sed -n "$((($rounds + 1) / 2))p"; }

# One review of MAP8142.ORD to the printer (main menu option 2, printer "Y",
# $1 "R" for raw or "C" for the checklist); prints the milliseconds from the
# key that ends the printer checklist to the main menu showing again.
timed_review() {
  tmux_ send-keys -t bench -l 2
  waitFor "Map File to Review"
  tmux_ send-keys -t bench -l MAP8142
  waitFor "Checklist or Raw Format"
  tmux_ send-keys -t bench -l "Y$1"
  waitFor "Before proceeding please make sure:"
  local begin
  begin=$(now)
  tmux_ send-keys -t bench -l x
  waitFor "Enter a NUMBER from above"
  echo $((($(now) - begin) / 1000000))
}

# One review of MAP8142.ORD to a PDF document (option 2, printer "Y", $1 "R"
# or "C"), which has no checklist; prints the milliseconds from the key that
# answers the second question to the line that says where the document
# went, then goes back to the main menu.
timed_pdf_review() {
  tmux_ send-keys -t bench -l 2
  waitFor "Map File to Review"
  tmux_ send-keys -t bench -l MAP8142
  waitFor "Checklist or Raw Format"
  tmux_ send-keys -t bench -l Y
  local begin
  begin=$(now)
  tmux_ send-keys -t bench -l "$1"
  waitFor "written to"
  local took=$((($(now) - begin) / 1000000))
  tmux_ send-keys -t bench -l x
  waitFor "Enter a NUMBER from above"
  echo "$took"
}
