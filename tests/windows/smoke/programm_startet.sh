#!/bin/sh
# The real program on a display: it starts, its main window appears with its caption, and
# closing that window ends the process with exit code 0.
# Usage (under xvfb-run): programm_startet.sh EDITOR FENSTER_SCHLIESSEN
set -u
editor=$1
schliessen=$2

"$editor" &
pid=$!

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
