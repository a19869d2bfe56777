#!/usr/bin/env bash
# Runs the tray display test on a virtual X server of its own, with a session bus of its own that has no
# StatusNotifierItem host on it (so Qt uses the XEmbed tray that the test starts), then, when given, the whole
# program in the same tray. Usage: real_tray.sh TEST-PROGRAM [PROGRAM]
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
x_pid="" bus_pid="" tray_pid="" program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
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

# The whole program, when given: its icon docks in the tray, and the icon's menu ends it (Quit).
whole=${2:-}
[ -n "$whole" ] || exit 0
panel=$(xdotool search --onlyvisible --name '^panel$' | head -1)
mkdir -p "$HOME/Documents" "$XDG_CONFIG_HOME/Quillmere"
# Past the first starts' support banner.
# No outside host: the real-time events are off.
printf '[General]\nRunTime=4\nad=" 4"\nRealTimeEvents=0\n' >"$XDG_CONFIG_HOME/Quillmere/Tremorlight.conf"
"$whole" -platform xcb >"$work/program.log" 2>&1 &
program_pid=$!
running() { [ -e "/proc/$1" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; }
wait_until 30 xdotool search --onlyvisible --name '^Tremorlight - Last Events$' >/dev/null ||
    { echo "FAIL: the program showed no Last Events window"; cat "$work/program.log"; exit 1; }
# The icon's window, taken into the panel: "0x... "Tremorlight": ("tremorlight" ...)  WxH+x+y  +X+Y".
icon_line() { xwininfo -tree -id "$panel" | grep '("tremorlight"' | head -1; }
wait_until 30 test -n "$(icon_line)" || { echo "FAIL: the program's icon did not dock in the tray"; exit 1; }
read -r width height x y < <(icon_line | sed -E 's/.*[[:space:]]([0-9]+)x([0-9]+)[+-][0-9]+[+-][0-9]+[[:space:]]+\+(-?[0-9]+)\+(-?[0-9]+).*/\1 \2 \3 \4/')
# Without a window manager the Last Events window opens over the panel: out of the way first.
main_window=$(xdotool search --onlyvisible --name '^Tremorlight - Last Events$' | head -1)
xdotool windowmove --sync "$main_window" 300 200 || true
xdotool mousemove $((x + width / 2)) $((y + height / 2)) click 3
# The menu holds the keyboard while it is open: Up goes round to its last entry, Quit.
icon_id=$(icon_line | awk '{print $1}')
# A window of the program's other than the icon and the Last Events window: the menu.
menu_open() { xwininfo -root -tree | grep '"Tremorlight": ("tremorlight"' | grep -vc "$icon_id" >/dev/null; }
wait_until 20 menu_open || { echo "FAIL: the icon's menu did not open"; xwininfo -root -tree | grep -i tremorlight; exit 1; }
xdotool key Up Return
wait_until 20 eval '! running $program_pid' || { echo "FAIL: Quit in the tray menu did not end the program"; exit 1; }
wait "$program_pid" || { echo "FAIL: the program ended with an error"; cat "$work/program.log"; exit 1; }
program_pid=""
echo "the program's tray icon: docked, menu Quit ended it"
