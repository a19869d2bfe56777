#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
# Usage: scripts/deps.sh [build|test]
set -euo pipefail
what=${1:-build}
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-qpa-plugins
          libqt6svg6 libgl-dev zlib1g-dev)
# Geodesic distances from home.
packages+=(libgeographiclib-dev)
# The push service's client.
packages+=(qt6-websockets-dev)
# The community service: Qt HTTP Server (which needs Qt WebSockets) and the Qt SQL drivers it opens.
packages+=(qt6-httpserver-dev libqt6sql6-sqlite libqt6sql6-psql)
if [ "$what" = test ]; then
    packages+=(python3 xvfb xauth xdotool x11-utils desktop-file-utils appstream dpkg-dev file)
    # pngquant keeps the pictures of scripts/screenshots.sh small.
    packages+=(pngquant)
    packages+=(dbus trayer)
    # e2e_community_server reads the main window's text over the accessibility bus.
    packages+=(at-spi2-core libglib2.0-bin)
    # The community service's tests start their own PostgreSQL cluster (as nobody, with runuser).
    packages+=(postgresql-15 util-linux systemd openssl)
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
