#!/bin/sh
# The real program on a display: it starts and its main window appears with its caption. The
# load dialog, the instructions and the tips, each opened by its button in the main window,
# carry the mark that keeps a window out of the task bar, as normal windows that the main
# window may cover; the mark is still there after the window's own button hid it and the main
# window showed it again. Closing the main window ends the process with exit code 0.
# Usage (under xvfb-run, with xdotool and xprop): programm_startet.sh EDITOR FENSTER_SCHLIESSEN
set -u
editor=$1
schliessen=$2

"$editor" &
pid=$!

fehler() {
    echo "$*"
    kill "$pid" 2>/dev/null
    exit 1
}

# The visible window with exactly this caption, waited for at most 20 seconds.
fenster() {
    timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}

verschwunden() {
    for _ in $(seq 50); do
        [ -z "$(xdotool search --onlyvisible --name "^$1\$")" ] && return 0
        sleep 0.1
    done
    return 1
}

# Clicks at a point of the window's client area, given in pixels.
klicken() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

ohne_taskleiste() {
    xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR
}

# No owner that keeps it above another window, and the type of an ordinary window. Under Wine
# the Windows program's owner, a hidden window, becomes WM_TRANSIENT_FOR; on Windows a hidden
# owner keeps nothing in front.
frei_beweglich() {
    if [ -n "${VELMGARD_UNTER_WINE:-}" ]; then
        echo "skipped under Wine: '$2' has its hidden owner as WM_TRANSIENT_FOR, a Wine artefact"
        return 0
    fi
    xprop -id "$1" WM_TRANSIENT_FOR | grep -q "not found" &&
        xprop -id "$1" _NET_WM_WINDOW_TYPE | grep -q "= _NET_WM_WINDOW_TYPE_NORMAL\$" &&
        ! xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE
}

# CAPTION, the point of its button in the main window, the point of its own hiding button.
nebenfenster_pruefen() {
    klicken "$haupt" "$2" "$3"
    id=$(fenster "$1")
    [ -n "$id" ] || fehler "no window '$1' appeared"
    ohne_taskleiste "$id" || fehler "'$1' has a task bar entry"
    frei_beweglich "$id" "$1" || fehler "'$1' is kept above other windows"

    klicken "$id" "$4" "$5"
    verschwunden "$1" || fehler "'$1' was not hidden by its button"
    ohne_taskleiste "$id" || fehler "'$1' lost its mark when Qt hid it"
    # A window manager takes the state away from a withdrawn window.
    xprop -id "$id" -remove _NET_WM_STATE
    klicken "$haupt" "$2" "$3"
    [ "$(fenster "$1")" = "$id" ] || fehler "'$1' was not shown again"
    ohne_taskleiste "$id" || fehler "'$1' has a task bar entry when shown again"
    klicken "$id" "$4" "$5"
    verschwunden "$1" || fehler "'$1' was not hidden by its button"
    echo "'$1' stays out of the task bar"
}

haupt=$(fenster "TORNAVEX Velmgard Savegame-Editor V1.0")
[ -n "$haupt" ] || fehler "the main window did not appear"
! ohne_taskleiste "$haupt" || fehler "the main window has no task bar entry"
nebenfenster_pruefen "Laden" 228 20 288 348
nebenfenster_pruefen "Anleitung" 576 348 184 380
nebenfenster_pruefen "Tips & Tricks zu Velmgard" 576 380 212 444

if ! "$schliessen" "TORNAVEX Velmgard Savegame-Editor V1.0" 20; then
    kill "$pid" 2>/dev/null
    exit 1
fi

# The program ends at once; give it a few seconds all the same.
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "the program still runs after its main window was closed"
    kill "$pid"
    exit 1
fi

wait "$pid"
status=$?
echo "the program ended with exit code $status"
[ "$status" -eq 0 ]
