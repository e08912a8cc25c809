#!/usr/bin/env bash
# The X server killed under the running program: it must end on its own with a non-zero exit, not an
# abort or a signal, say why in its log, and keep the setting changed just before.
# Usage: run-display-loss.sh PROGRAM PACK SEED_SETTINGS ARTIFACTS   (exit 77 when no virtual display)
set -u
program=$1 pack=$2 seed=$3 artifacts=$4
here=$(cd "$(dirname "$0")" && pwd)
command -v Xvfb >/dev/null || { echo "Xvfb is missing"; exit 77; }
rm -rf "$artifacts" && mkdir -p "$artifacts/data"
cp "$seed" "$artifacts/data/settings.json"
cd "$artifacts" || exit 1
: > display
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3> display 2> xvfb.log &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; kill $pid 2>/dev/null' EXIT
for _ in $(seq 100); do [ -s display ] && break; sleep 0.1; done
[ -s display ] || { echo "no virtual display could be made"; exit 77; }
: > run.log
DISPLAY=:$(tr -d '[:space:]' < display) "$program" --content "$pack" --data "$artifacts/data" --lang CN \
    --window 1280x720 --camera /nonexistent --script "$here/display-loss.script" --log run.log 2> stderr.log &
pid=$!
for _ in $(seq 600); do grep -q 'check GUISetting(Clone): shown' run.log && break; sleep 0.05; done
grep -q 'check GUISetting(Clone): shown' run.log || { echo "the language was never switched"; tail -5 run.log; exit 1; }
kill -KILL $xvfb && wait $xvfb 2>/dev/null
for _ in $(seq 300); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && { echo "the program still runs 30 s after its display went away"; exit 1; }
wait $pid
code=$?
failed=0
[ $code -ne 0 ] || { echo "the program exited 0 without its display"; failed=1; }
[ $code -lt 128 ] || { echo "the program ended by signal $((code - 128)) (exit $code)"; tail -5 stderr.log; failed=1; }
grep -q 'terminate called' stderr.log && { echo "the program aborted:"; tail -3 stderr.log; failed=1; }
grep -q 'display went away' run.log || { echo "the log does not say the display went away"; tail -5 run.log; failed=1; }
grep -q '"LanguageInAPP": {"string":"EN"}' data/settings.json ||
    { echo "the language chosen before the display went away was not stored:"; cat data/settings.json; failed=1; }
echo "the program ended with exit $code after its display went away"
exit $failed
