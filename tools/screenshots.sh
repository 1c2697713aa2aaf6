#!/usr/bin/env bash
# Runs a Tavokit binary (normally tavokit-demo, on the virtual keypad) under
# Xvfb with a private HOME, drives it with real mouse clicks and saves
# screenshots of the main window:
#
#   welcome.png   the welcome screen while the keypad is still away
#   device.png    the device page with the keypad's three configurations
#   editor.png    the editor opened on the active device configuration
#   local.png     the local page, holding the three presets after a factory reset
#   access-denied.png  the welcome screen when the keypad is there but this
#                 user may not open it (a second run, TAVOKIT_SIM=linux,denied)
#
# With TAVOKIT_SHOTS_LAYOUT=de (an XKB layout) the display gets that keyboard
# layout, and the editor's shot shows Ctrl+Z pressed in its first row.
#
# With TAVOKIT_SHOTS=all it also saves the states and dialogs on the way: the
# connection help, the welcome screen reading the keypad, the factory reset's
# confirmation and mask, the new-name, slot-choice and delete dialogs.
#
#   tools/screenshots.sh <binary> [output folder=shots]
#
# The window has a fixed size (940 x 636) and opens at the screen's top-left
# corner, so the controls sit at known places. The script waits for the
# program's own log lines rather than for fixed times where it can.
set -euo pipefail
binary=$(readlink -f "$1")
out=${2:-shots}
mkdir -p "$out"
out=$(cd "$out" && pwd)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# A session of its own: a Tavokit already running for this user would
# otherwise take the start over.
mkdir -m 700 "$home/run"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run
# The keypad shows up 6 s after start, so the welcome screen can be seen
# waiting for it; the virtual keypad restarts 3 s after a factory reset.
export TAVOKIT_SIM=${TAVOKIT_SIM:-bluetooth,plug-after=6000}
export SHOTS_OUT=$out SHOTS_ALL=${TAVOKIT_SHOTS:-} SHOTS_LAYOUT=${TAVOKIT_SHOTS_LAYOUT:-}

xvfb-run -a -s '-screen 0 1280x1024x24' bash -c '
set -euo pipefail
log=$HOME/Documents/Velmora/Tavo/log.txt

# Waits until the log holds at least $2 lines matching $1 (at most $3 s).
wait_log() {
    local pattern=$1 count=${2:-1} limit=${3:-30} waited=0
    until [[ -f $log && $(grep -c -- "$pattern" "$log" || true) -ge $count ]]; do
        kill -0 "$app" 2>/dev/null || { echo "screenshots: the program ended (is another Tavokit running?)" >&2; exit 1; }
        sleep 0.2
        waited=$((waited + 1))
        (( waited < limit * 5 )) || { echo "screenshots: no \"$pattern\" in the log after ${limit} s" >&2; exit 1; }
    done
}
shot() { import -window root -crop 940x636+0+0 +repage "$SHOTS_OUT/$1.png"; }
extra() { [[ -n $SHOTS_ALL ]] && shot "$1" || true; }
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1}"; }

"$0" &
app=$!

# The first attempt to open the keypad fails: the welcome screen waits.
wait_log "Open TAVOL hid device fail." 1 10
# The layout is switched while the program runs (an X server without
# clients would drop it), so the program follows the change.
if [[ -n $SHOTS_LAYOUT ]]; then setxkbmap "$SHOTS_LAYOUT"; wait_log "Keyboard layout:" 2 5; fi
sleep 0.8
shot welcome
if [[ -n $SHOTS_ALL ]]; then
    click 469 571 1; extra help
    xdotool key Escape; sleep 0.5
fi

# Found by polling and read: the device page.
wait_log "Open TAVOL hid device done." 1 15
sleep 0.5
extra welcome-reading
wait_log "avtiveindex" 1 30
sleep 1.5
shot device

# The editor on the active configuration, then cancelled.
click 611 576 1.5
if [[ -n $SHOTS_LAYOUT ]]; then click 507 170 0.5; xdotool key ctrl+z; sleep 0.5; fi
shot editor
click 506 576

# Factory reset from the slot page: confirmation, mask, reconnection, read.
click 876 577 1
extra confirm
click 529 386 1
extra mask
wait_log "avtiveindex" 2 40
sleep 1.5
extra device-after-reset

# The local page lists the presets.
click 94 496 1.5
shot local

if [[ -n $SHOTS_ALL ]]; then
    # The left column of the local page: new, then its dialog cancelled.
    click 94 536 1;  extra new-config;  click 411 386
    # The current local configuration: apply, then the slot choice cancelled.
    click 266 576 1; extra sync;        click 411 449
    # Delete, then cancelled.
    click 506 576 1; extra delete;      click 411 386
fi

kill "$app"
wait "$app" 2>/dev/null || true

# The keypad there, but not to be opened by this user.
rm -f "$log"
TAVOKIT_SIM=linux,denied "$0" &
app=$!
wait_log "no permission to open" 1 10
sleep 0.8
shot access-denied
kill "$app"
wait "$app" 2>/dev/null || true
' "$binary"

echo "Screenshots saved in $out:"
ls -1 "$out"
