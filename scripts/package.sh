#!/usr/bin/env bash
# Builds the Debian package of Jorvane from a Release build in build-package/
# and prints its path. Install it with
#   sudo apt install ./build-package/jorvane_1.0.0_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh run
# CPack's shared-library dependencies need dpkg-shlibdeps (dpkg-dev) and file.
missing=()
for p in dpkg-dev file; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=build-package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DJORVANE_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build"
rm -f "$build"/jorvane_*.deb
(cd "$build" && cpack -G DEB >/dev/null)

deb=$(ls "$build"/jorvane_*.deb)
echo "$PWD/$deb"
