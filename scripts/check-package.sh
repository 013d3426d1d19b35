#!/usr/bin/env bash
# Builds the Debian package in a scratch folder (build-package/) and checks
# it without installing it: it holds the program and its manual page, it
# declares the ncurses and cairo libraries it needs and the font of the PDF
# documents, and the program it holds runs.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-package
cmake -S . -B "$build" -DQUILLON_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
rm -f "$build"/quillon_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/quillon_*.deb)
contents=$(dpkg-deb -c "$package")
status=0
for path in ./usr/bin/quillon ./usr/share/man/man1/quillon.1.gz; do
  if ! grep -q " $path\$" <<<"$contents"; then
    echo "$package does not hold $path" >&2
    status=1
  fi
done
depends=$(dpkg-deb -f "$package" Depends)
for needed in libncurses libcairo2 fonts-dejavu-core; do
  if ! grep -q "$needed" <<<"$depends"; then
    echo "$package does not declare $needed: Depends: $depends" >&2
    status=1
  fi
done
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$package" "$unpacked"
version=$("$unpacked/usr/bin/quillon" --version)
if [ "$version" != "quillon $(sed -n 's/^project(quillon VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)" ]; then
  echo "the packaged program says \"$version\"" >&2
  status=1
fi
if ! zcat "$unpacked/usr/share/man/man1/quillon.1.gz" | cmp -s - doc/quillon.1; then
  echo "the packaged manual page is not doc/quillon.1" >&2
  status=1
fi
if [ "$status" -eq 0 ]; then echo "$package: program and manual page; Depends: $depends"; fi
exit "$status"
