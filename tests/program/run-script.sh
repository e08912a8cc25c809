#!/usr/bin/env bash
# Runs the real program on a fresh data folder under a virtual display with a script, keeping its
# screenshots in an artifact folder, then checks that every screenshot was written and what the run
# stored or logged. Usage: run-script.sh PROGRAM PACK SCRIPT ARTIFACTS [CHECK...], where a check is a
# text the stored settings must hold, "log:TEXT" for a text the log must hold, "seed:FILE" for the
# stored settings to start from, "arg:WORD" for one more word on the program's command line,
# "window:WxH" for the window's size (1280x720 by default), "env:NAME=VALUE" for the program's environment,
# "noaudio" for a machine without any audio device, or "weather:DIR" for a weather service of fixed answers
# (the files under DIR, served on this machine as the program's weather proxy). Photos the run saves land
# in ARTIFACTS/pictures.
# Exit 77 (skipped) when no virtual display can be made.
set -u
program=$1 pack=$2 script=$3 artifacts=$4
shift 4
command -v Xvfb >/dev/null || { echo "Xvfb is missing"; exit 77; }
rm -rf "$artifacts" && mkdir -p "$artifacts/data"
extra=()
environment=()
window=1280x720
for check in "$@"; do
    case "$check" in
        seed:*) cp "${check#seed:}" "$artifacts/data/settings.json" ;;
        arg:*) extra+=("${check#arg:}") ;;
        window:*) window=${check#window:} ;;
        env:*) environment+=("${check#env:}") ;;
        # No sound server to find and no OpenAL back end to open, whatever the machine has.
        noaudio) environment+=(-u PULSE_SERVER XDG_RUNTIME_DIR="$artifacts" ALSOFT_DRIVERS=none) ;;
        weather:*) weather=${check#weather:} ;;
    esac
done
cd "$artifacts" || exit 1
pids=()
trap 'kill "${pids[@]}" 2>/dev/null' EXIT
if [ -n "${weather:-}" ]; then
    # Port 0: the server takes a free port and names it in its first line.
    python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$weather" > weather.log 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do grep -q ' port ' weather.log && break; sleep 0.1; done
    port=$(sed -n 's/.* port \([0-9]*\).*/\1/p' weather.log | head -1)
    [ -n "$port" ] || { echo "the weather answers could not be served"; exit 1; }
    # env takes its -u options before the first setting.
    environment=(-u http_proxy -u HTTP_PROXY -u all_proxy -u ALL_PROXY "${environment[@]}"
                 GLOBE_WEATHER_PROXY=http://127.0.0.1:$port)
fi
# A display of its own: Xvfb picks a free number and tells it, so runs side by side never collide.
: > display
Xvfb -displayfd 3 -screen 0 ${window}x24 -nolisten tcp 3> display 2> xvfb.log &
pids+=($!)
for _ in $(seq 100); do [ -s display ] && break; sleep 0.1; done
[ -s display ] || { echo "no virtual display could be made"; exit 77; }
env "${environment[@]}" XDG_PICTURES_DIR="$artifacts/pictures" DISPLAY=:$(tr -d '[:space:]' < display) "$program" --content "$pack" --data "$artifacts/data" --lang CN \
    --window "$window" --script "$script" --log "$artifacts/run.log" "${extra[@]}"
code=$?
[ $code -eq 0 ] || { echo "the program exited with $code"; tail -20 "$artifacts/run.log"; exit 1; }
missing=0
for shot in $(grep -E '^screenshot ' "$script" | awk '{print $2}'); do
    [ -s "$artifacts/$shot" ] || { echo "no screenshot $shot"; missing=1; }
done
for check in "$@"; do
    case "$check" in
        seed:* | arg:* | window:* | env:* | noaudio | weather:*) ;;
        log:*) grep -q -- "${check#log:}" "$artifacts/run.log" || { echo "the log lacks ${check#log:}"; missing=1; } ;;
        *) grep -q -- "$check" "$artifacts/data/settings.json" || { echo "settings lack $check"; missing=1; } ;;
    esac
done
exit $missing
