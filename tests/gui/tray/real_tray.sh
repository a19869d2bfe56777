#!/usr/bin/env bash
# Runs the tray display test on a virtual X server of its own, with a session bus of its own that has no
# StatusNotifierItem host on it (so Qt uses the XEmbed tray that the test starts). Usage: real_tray.sh TEST-PROGRAM
set -euo pipefail
program=$1
missing=()
for tool in Xvfb trayer dbus-daemon xdotool timeout; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: missing ${missing[*]} (scripts/deps.sh test installs them)"
    exit 1
fi

work=$(mktemp -d)
x_pid="" bus_pid="" tray_pid=""
cleanup() {
    [ -n "$tray_pid" ] && kill "$tray_pid" 2>/dev/null
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
    [ -n "$x_pid" ] && kill "$x_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# wait_until SECONDS COMMAND...: false when COMMAND has not succeeded within SECONDS.
wait_until() {
    local limit=$(($1 * 10))
    shift
    for _ in $(seq "$limit"); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# The X server picks a free display itself and writes its number: no race with other runs.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
x_pid=$!
wait_until 20 test -s "$work/display" || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$(head -1 "$work/display")

cat > "$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile --print-address=1 >"$work/address" &
bus_pid=$!
wait_until 20 test -s "$work/address" || { echo "FAIL: dbus-daemon did not start"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/address")

export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
timeout -k 5 60 "$program" -platform xcb withoutTrayHostThereIsNoTray

# A panel of fixed place and width (one that grows and moves as icons come leaves the icon's reported place
# behind), at the top left, 200 by 32 pixels, as the test expects.
trayer --edge top --align left --widthtype pixel --width 200 --height 32 --transparent false \
    --SetDockType false >"$work/trayer.log" 2>&1 &
tray_pid=$!
# The host maps its panel once it has taken the tray selection.
wait_until 20 xdotool search --onlyvisible --name '^panel$' >/dev/null ||
    { echo "FAIL: trayer did not show its panel"; cat "$work/trayer.log"; exit 1; }
timeout -k 5 120 "$program" -platform xcb iconAppearsInTheTray menuOpensAndAnswers hiddenNoticeShowsAtTheIcon
