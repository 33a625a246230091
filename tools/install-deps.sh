#!/bin/sh
# Installs the Debian packages the build, the program and its tests need,
# but only those that are missing. Runs apt-get as root, or through sudo.
# With the argument "web": the packages of the page (make web, make
# web-test): emscripten, Node, Chromium and its driver, Selenium.
set -e
PACKAGES="cmake make g++ pkg-config libsdl2-dev libpng-dev zlib1g-dev libgtest-dev libgmock-dev googletest libbenchmark-dev libeigen3-dev console-data hershey-fonts-data xvfb x11-apps xdotool python3"
# The libFuzzer run of the data-file reader needs clang and its runtime;
# without them only the plain replay of the fuzz corpus runs.
OPTIONAL="clang libclang-rt-14-dev"
if [ "${1:-}" = web ]; then
  PACKAGES="emscripten nodejs chromium chromium-driver python3-selenium"
  OPTIONAL=""
fi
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
[ -z "$OPTIONAL" ] || $SUDO apt-get install -y -q --no-install-recommends $OPTIONAL || true
