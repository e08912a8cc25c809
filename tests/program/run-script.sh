#!/usr/bin/env bash
# Runs the real program on a fresh data folder under a virtual display with a script, keeping its
# screenshots in an artifact folder, then checks that every screenshot was written and what the run
# stored or logged. Usage: run-script.sh PROGRAM PACK SCRIPT ARTIFACTS [CHECK...], where a check is a
# text the stored settings must hold, "log:TEXT" for a text the log must hold, "seed:FILE" for the
# stored settings to start from, "arg:WORD" for one more word on the program's command line, or
# "window:WxH" for the window's size (1280x720 by default), "env:NAME=VALUE" for the program's environment
# or "noaudio" for a machine without any audio device. Photos the run saves land in ARTIFACTS/pictures.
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
    esac
done
cd "$artifacts" || exit 1
# A display of its own: Xvfb picks a free number and tells it, so runs side by side never collide.
: > display
Xvfb -displayfd 3 -screen 0 ${window}x24 -nolisten tcp 3> display 2> xvfb.log &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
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
        seed:* | arg:* | window:* | env:* | noaudio) ;;
        log:*) grep -q -- "${check#log:}" "$artifacts/run.log" || { echo "the log lacks ${check#log:}"; missing=1; } ;;
        *) grep -q -- "$check" "$artifacts/data/settings.json" || { echo "settings lack $check"; missing=1; } ;;
    esac
done
exit $missing
