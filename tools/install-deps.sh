#!/bin/sh
# Installs the Debian packages the build, the program and its tests need,
# but only those that are missing. Runs apt-get as root, or through sudo.
set -e
PACKAGES="cmake make g++ pkg-config libsdl2-dev libpng-dev zlib1g-dev libgtest-dev libgmock-dev googletest libbenchmark-dev console-data hershey-fonts-data xvfb x11-apps xdotool python3"
# The libFuzzer run of the data-file reader needs clang and its runtime;
# without them only the plain replay of the fuzz corpus runs.
OPTIONAL="clang libclang-rt-14-dev"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
if [ "$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q || true
$SUDO apt-get install -y -q --no-install-recommends $missing
$SUDO apt-get install -y -q --no-install-recommends $OPTIONAL || true
