#!/bin/sh
# Runs a test program with a temporary folder of its own as TMPDIR (for it
# and for everything it starts), made afresh in the temporary folder it was
# given, and removes that folder afterwards. Every file and folder a test
# makes must be its own and gone when the test ends, pass or fail: when the
# program leaves anything there, this names it and fails a test that passed.
# CTest runs every test through this (tests/CMakeLists.txt).
set -u
own=$(mktemp -d "${TMPDIR:-/tmp}/quillon-tests-XXXXXX") || exit 1
# Open to every user as /tmp is: some tests act as other users, and the
# private scheduler's filters run as its own.
chmod 1777 "$own"
TMPDIR=$own "$@"
status=$?
left=$(cd "$own" && find . -mindepth 1 | sort)
rm -rf "$own"
if [ -n "$left" ]; then
  echo "Left in the temporary folder by $*:" >&2
  echo "$left" >&2
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
