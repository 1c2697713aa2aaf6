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
# connection help, the welcome screen reading the keypad, a toast, the about
# link without browser, the editor in Mac mode with its modifier list open,
# the factory reset's confirmation and mask, the new-name dialog and a name
# too long for the list, the slot choice with its message, the loading box
# while a configuration is written, the delete dialog and the empty local
# page.
#
#   tools/screenshots.sh <binary> [output folder=shots] [program arguments...]
#
# Arguments after the folder go to the program, e.g. "--lang en" for the
# English texts (TAVOKIT_LANG=en does the same). With
# TAVOKIT_SHOTS_COMPOSITOR=1 a compositing manager (xcompmgr) runs on the
# virtual screen, so the see-through windows and shadows can be seen; plain
# Xvfb has none, and the program draws its windows opaque.
#
# The window has a fixed size (940 x 636, or 920 x 616 without compositing
# manager) and opens at the screen's top-left corner, so the controls sit at
# known places. The script waits for the program's own log lines rather than
# for fixed times where it can.
set -euo pipefail
binary=$(readlink -f "$1")
out=${2:-shots}
shift $(( $# >= 2 ? 2 : 1 ))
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
export SHOTS_OUT=$out SHOTS_ALL=${TAVOKIT_SHOTS:-} SHOTS_COMPOSITOR=${TAVOKIT_SHOTS_COMPOSITOR:-} SHOTS_LAYOUT=${TAVOKIT_SHOTS_LAYOUT:-}
if [[ -n $SHOTS_COMPOSITOR ]] && ! command -v xcompmgr >/dev/null; then
    echo "screenshots: TAVOKIT_SHOTS_COMPOSITOR needs xcompmgr (apt-get install xcompmgr)" >&2
    exit 1
fi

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
# Places are given as in the window with its 10-pixel shadow margin; without
# the margin (no compositing manager) everything sits 10 pixels up and left.
margin=10
shot() { import -window root -crop "${width}x${height}+0+0" +repage "$SHOTS_OUT/$1.png"; }
extra() { [[ -n $SHOTS_ALL ]] && shot "$1" || true; }
move() { xdotool mousemove $(($1 - 10 + margin)) $(($2 - 10 + margin)); }
click() { move "$1" "$2"; xdotool click 1; sleep "${3:-1}"; }

if [[ -n $SHOTS_COMPOSITOR ]]; then
    xcompmgr & sleep 0.5
fi

"$0" "$@" &
app=$!

# The first attempt to open the keypad fails: the welcome screen waits.
wait_log "Open TAVOL hid device fail." 1 10
# The layout is switched while the program runs (an X server without
# clients would drop it), so the program follows the change.
if [[ -n $SHOTS_LAYOUT ]]; then setxkbmap "$SHOTS_LAYOUT"; wait_log "Keyboard layout:" 2 5; fi
sleep 0.8
window=$(xdotool search --onlyvisible --name "Tavo" | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
width=$WIDTH height=$HEIGHT
margin=$(( (WIDTH - 920) / 2 ))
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

if [[ -n $SHOTS_ALL ]]; then
    # Another slot made active, with its toast; then back to the first.
    click 84 211 0.4; extra toast
    sleep 1.5
    click 84 160 2
    # The about link: no browser on the virtual screen.
    click 874 70 1; extra about
    click 469 386 1
fi

# The editor on the active configuration, then cancelled.
click 611 576 1.5
if [[ -n $SHOTS_LAYOUT ]]; then click 507 170 0.5; xdotool key ctrl+z; sleep 0.5; fi
shot editor
if [[ -n $SHOTS_ALL ]]; then
    # Mac mode, the modifier list of the third row open.
    click 266 576 1
    click 440 226 1; extra editor-mac-list
    xdotool key Escape; sleep 0.5
    move 800 300; sleep 0.5; extra editor-mac
fi
click 506 576

# Factory reset from the slot page: confirmation, mask, reconnection, read.
click 876 577 1
extra confirm
click 529 386 1
extra mask
wait_log "avtiveindex" 2 40
sleep 1.5
extra device-after-reset
# The reset ends with a message naming the copy of the old local list.
click 470 390 1

# The local page lists the presets.
click 94 496 1.5
shot local

if [[ -n $SHOTS_ALL ]]; then
    # A new configuration whose name is wider than the list.
    click 94 536 1;  extra new-config
    xdotool type --delay 60 WWWWWWWWWWWWWW; sleep 0.5; extra new-config-typed
    # Created, it opens in the editor; saved, it heads the list.
    click 529 386 1.5; extra editor-long-name
    click 611 576 2; extra local-long-name
    # The current local configuration: apply, the slot choice, its message
    # when none is chosen, then the loading box while it is written. (The
    # slot rows and buttons sit a few pixels higher with Latin texts: these
    # places are on them in both languages.)
    click 266 576 1; extra sync
    click 529 439 1; extra sync-message
    click 469 386 1
    click 469 287 0.5; click 529 439 0.3; extra loading
    wait_log "set config" 1 30
    sleep 1.5; extra device-after-apply
    # Back on the local page, delete everything, the first time with its
    # dialog shown.
    click 94 496 1.5
    click 506 576 1; extra delete;      click 529 386 1.5
    for _ in 1 2 3; do click 506 576 1; click 529 386 1.5; done
    extra local-empty
fi

kill "$app"
wait "$app" 2>/dev/null || true

# The keypad there, but not to be opened by this user.
rm -f "$log"
TAVOKIT_SIM=linux,denied "$0" "$@" &
app=$!
wait_log "no permission to open" 1 10
sleep 0.8
shot access-denied
kill "$app"
wait "$app" 2>/dev/null || true
' "$binary" "$@"

echo "Screenshots saved in $out:"
ls -1 "$out"
