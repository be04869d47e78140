#!/usr/bin/env bash
# Installs the Debian packages that a part of the build needs, only those
# that are missing, so a fresh machine gets ready and a ready one is untouched.
# Usage: tools/install-deps.sh GROUP...   (native, windows, fuzz, release, bench)
set -euo pipefail

packages_for() {
  case "$1" in
    native) echo "cmake g++ make libgtest-dev libbenchmark-dev" ;;
    windows) echo "g++-mingw-w64-x86-64 wine wine64 xvfb xdotool x11-utils imagemagick xclip locales python3" ;;
    fuzz) echo "clang libclang-rt-14-dev" ;;
    release) echo "nsis" ;;
    bench) echo "hyperfine time python3" ;;
    *) echo "install-deps: unknown group '$1' (native, windows, fuzz, release, bench)" >&2; exit 2 ;;
  esac
}

missing=()
for group in "$@"; do
  for package in $(packages_for "$group"); do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
