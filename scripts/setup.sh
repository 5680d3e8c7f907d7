#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libgtest-dev libjpeg62-turbo-dev
  fonts-dejavu-core fonts-liberation qt6-translations-l10n libbenchmark-dev liblapack-dev liblapack3 libblas3 xvfb xauth
  libsuitesparse-dev libopenblas0-serial libopenblas-serial-dev clang libclang-rt-14-dev clang-format git)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
