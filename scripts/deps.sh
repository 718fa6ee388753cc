#!/usr/bin/env bash
# Installs the Debian 12 packages that the given set needs, when missing.
#   scripts/deps.sh run    building and running the calculator
#   scripts/deps.sh fuzz   what the fuzz targets need (no Qt: the test
#                          command builds and runs them first, beside the
#                          other installs)
#   scripts/deps.sh build  what the test command's first build needs (its
#                          tests, the other processors and the package come
#                          with `test`, installed meanwhile)
#   scripts/deps.sh test   everything the test command builds and runs
set -euo pipefail

run_pkgs=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev libqt6svg6 qt6-charts-dev libqt6charts6 libqt6opengl6-dev
          qt6-qpa-plugins libgl-dev nlohmann-json3-dev
          fonts-arphic-uming fonts-arphic-ukai fonts-wqy-zenhei qt6-translations-l10n)
fuzz_pkgs=(cmake ninja-build g++ clang libclang-rt-14-dev nlohmann-json3-dev)
build_pkgs=(cmake ninja-build g++ nlohmann-json3-dev qt6-base-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev libgl-dev libbenchmark-dev python3
            libgtest-dev googletest clang libclang-rt-14-dev)
test_pkgs=("${run_pkgs[@]}" "${build_pkgs[@]}" xvfb xauth desktop-file-utils appstream
           poppler-utils xdotool x11-utils openbox xfwm4
           g++-aarch64-linux-gnu g++-s390x-linux-gnu qemu-user
           lintian dpkg-dev file man-db clang-format
           dbus at-spi2-core python3-pyatspi)

case "${1:-}" in
  run) pkgs=("${run_pkgs[@]}") ;;
  fuzz) pkgs=("${fuzz_pkgs[@]}") ;;
  build) pkgs=("${build_pkgs[@]}") ;;
  test) pkgs=("${test_pkgs[@]}") ;;
  *) echo "usage: $0 run|fuzz|build|test" >&2; exit 2 ;;
esac

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" apt-get update -qq
# dpkg without a sync after every file: a machine that loses power during
# the install has the packages to install again, as it would anyway.
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
  -o Dpkg::Options::=--force-unsafe-io "${missing[@]}"
