#!/usr/bin/env bash
# Installs what building and testing QUILLON needs on Debian, when missing.
# As root it runs apt-get; otherwise it prints the command and stops.
# Usage: scripts/ensure-deps.sh [extra-package ...]
set -euo pipefail

packages=(g++ cmake make pkg-config libncurses-dev ncurses-base libgtest-dev libcairo2-dev fonts-dejavu-core
  libgmime-3.0-dev libtomlplusplus-dev libcli11-dev libcsv-dev nlohmann-json3-dev "$@")
if ! command -v dpkg-query >/dev/null; then
  # Not Debian: CMake itself names whatever is missing.
  echo "Not a Debian system: make sure these (or their equivalents) are installed: ${packages[*]}" >&2
  exit 0
fi
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

command="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $command
else
  echo "QUILLON needs these packages: ${missing[*]}" >&2
  echo "Install them as root with:" >&2
  echo "  sudo apt-get update && sudo $command" >&2
  exit 1
fi
