#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program offscreen.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/tremorlight share/tremorlight/help.html share/applications/org.quillmere.Tremorlight.desktop \
         share/metainfo/org.quillmere.Tremorlight.metainfo.xml share/icons/hicolor/scalable/apps/tremorlight.svg \
         share/icons/hicolor/48x48/apps/tremorlight.png share/doc/tremorlight/copyright \
         share/doc/tremorlight/changelog.Debian.gz share/doc/tremorlight/WORLDMAP-LICENSE.md; do
    [ -f "$work/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Quillmere" && mkdir -m 700 "$XDG_RUNTIME_DIR"
# Real-time events are on by default: their service is a closed loopback port here, nothing leaves the machine.
printf '[Servers]\nemsc_push=ws://127.0.0.1:9/standing_order/websocket\n' > "$XDG_CONFIG_HOME/Quillmere/Tremorlight-servers.conf"
set +e
timeout 3 "$work/prefix/bin/tremorlight" >"$work/out.txt" 2>&1
rc=$?
set -e
# Still running when the time was up (124) is what a healthy start looks like.
[ $rc -eq 124 ] || { echo "the installed program ended with $rc"; cat "$work/out.txt"; exit 1; }
[ -f "$XDG_CONFIG_HOME/Quillmere/Tremorlight.conf" ] || { echo "no settings written"; exit 1; }
echo "install and start: ok"
