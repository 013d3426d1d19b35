#!/usr/bin/env bash
# Builds the Debian package in a scratch folder (build-package/) and checks
# it without installing it: it holds the program, its documents module
# (where the unpacked program finds it), its manual page, README,
# LICENSE, the copyright file and the changelog; it declares the ncurses,
# cairo and GMime libraries it needs and the font of the PDF documents; the program,
# the manual page, the package and its changelog all name the version of
# project(); and lintian finds nothing in it but the maintainer's address,
# which is a placeholder until a packager sets QUILLON_PACKAGE_MAINTAINER.
# lintian is installed first when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh lintian
build=build-package
cmake -S . -B "$build" -DQUILLON_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
rm -f "$build"/quillon_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/quillon_*.deb)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
status=0
fail() {
  echo "$package: $*" >&2
  status=1
}

contents=$(dpkg-deb -c "$package")
doc=./usr/share/doc/quillon
for path in ./usr/bin/quillon ./usr/share/man/man1/quillon.1.gz "$doc/copyright" \
  "$doc/changelog.gz" "$doc/README.md" "$doc/LICENSE" ./usr/share/bash-completion/completions/quillon; do
  grep -q " $path\$" <<<"$contents" || fail "does not hold $path"
done
# The agency's settings file, a configuration file that upgrades keep.
grep -q " \./etc/quillon/agency\.toml\$" <<<"$contents" || fail "does not hold ./etc/quillon/agency.toml"
dpkg-deb -I "$package" conffiles 2>/dev/null | grep -qx "/etc/quillon/agency.toml" ||
  fail "does not mark /etc/quillon/agency.toml as a configuration file"
# The documents module, which the program loads from its library folder.
grep -qE " \./usr/lib/([^/]+/)?quillon/quillon-documents\.so\$" <<<"$contents" ||
  fail "does not hold the documents module usr/lib/.../quillon/quillon-documents.so"
depends=$(dpkg-deb -f "$package" Depends)
for needed in libncurses libcsv libcairo2 libgmime-3.0 fonts-dejavu-core; do
  grep -q "$needed" <<<"$depends" || fail "does not declare $needed: Depends: $depends"
done
packaged=$(dpkg-deb -f "$package" Version)
[ "$packaged" = "$version" ] || fail "is version $packaged, project() says $version"
if dpkg-deb -f "$package" Description | awk 'length > 80 { found = 1 } END { exit !found }'; then
  fail "has a description line wider than 80 columns"
fi

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$package" "$unpacked"
module=$(cd "$unpacked/usr/bin" && find ../lib -name quillon-documents.so)
# (grep reads all of strings' output: with pipefail, -q would end it early.)
strings -a "$unpacked/usr/bin/quillon" | grep -cxF "$(dirname "$module")" >/dev/null ||
  fail "the program does not look for its module in $(dirname "$module")"
said=$("$unpacked/usr/bin/quillon" --version)
[ "$said" = "quillon $version" ] || fail "the packaged program says \"$said\", project() $version"
page=$(zcat "$unpacked/usr/share/man/man1/quillon.1.gz")
cmp -s <(printf '%s\n' "$page") "$build/quillon.1" || fail "the packaged manual page is not $build/quillon.1"
grep -q "^\.TH QUILLON 1 [^ ]* \"QUILLON $version\"" <<<"$page" ||
  fail "the manual page's header is not of version $version: $(head -1 <<<"$page")"
newest=$(zcat "$unpacked${doc#.}/changelog.gz" 2>/dev/null | head -1 || true)
[[ "$newest" == "quillon ($version) "* ]] || fail "the changelog begins \"$newest\", not with $version"
cmp -s "$unpacked${doc#.}/LICENSE" LICENSE || fail "the packaged LICENSE is not LICENSE"

# lintian's findings, one a line ("E: quillon: tag details"): errors and
# warnings fail the check, but for the maintainer's address while it is the
# placeholder (it stands in the control file and in the changelog).
findings=$(lintian "$package" 2>/dev/null || true)
[ -z "$findings" ] || echo "lintian $package:"$'\n'"$findings"
placeholder=$(sed -n 's/^QUILLON_PACKAGE_MAINTAINER:STRING=.*<\(.*@localhost\)>$/\1/p' \
  "$build/CMakeCache.txt")
others=$(grep -E '^[EW]: ' <<<"$findings" |
  grep -vE "^E: quillon: bogus-mail-host(-in-debian-changelog)? .*${placeholder:-^}" || true)
[ -z "$others" ] || fail "lintian reports more than the maintainer's address"

if [ "$status" -eq 0 ]; then
  echo "$package: version $version, program, manual page, documents, copyright and changelog;" \
    "Depends: $depends"
fi
exit "$status"
