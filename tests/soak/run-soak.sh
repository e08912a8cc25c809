#!/usr/bin/env bash
# The soak: the real program under a virtual display on the demo camera, driven for MINUTES by a random
# walk (tests/soak/make-script.py, seeded) across every module, with its resident memory sampled each
# minute. Fails on a crash or non-zero exit, a sanitizer report, an error line in the log, or (in runs
# of 10 minutes or more) memory grown by more than 10 % over the last half of the run: in a shorter run
# the first visits to each module still fill the caches, so its figures are only reported.
# Usage: run-soak.sh PROGRAM PACK MINUTES SEED OUT   (exit 77 when no virtual display can be made)
set -u
program=$1 pack=$2 minutes=$3 seed=$4 out=$5
here=$(cd "$(dirname "$0")" && pwd)
command -v Xvfb >/dev/null || { echo "Xvfb is missing"; exit 77; }
rm -rf "$out" && mkdir -p "$out/data"
python3 "$here/make-script.py" "$seed" "$minutes" > "$out/soak.script" || exit 1
cd "$out" || exit 1
# Links the walk taps open nowhere.
mkdir -p bin && printf '#!/bin/sh\nexit 0\n' > bin/xdg-open && chmod +x bin/xdg-open
: > display
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3> display 2> xvfb.log &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 100); do [ -s display ] && break; sleep 0.1; done
[ -s display ] || { echo "no virtual display could be made"; exit 77; }
PATH="$out/bin:$PATH" ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} DISPLAY=:$(tr -d '[:space:]' < display) XDG_PICTURES_DIR="$out/pictures" \
    "$program" --content "$pack" --data "$out/data" --lang CN --window 1280x720 --camera demo: \
    --script soak.script --log run.log 2> stderr.log &
pid=$!
: > memory.csv
while kill -0 $pid 2>/dev/null; do
    rss=$(awk '/^VmRSS/ {print $2}' /proc/$pid/status 2>/dev/null)
    # The first sample, taken as the program starts, says nothing of its steady state.
    [ -n "$rss" ] && [ -n "${started:-}" ] && echo "$(date +%s),$rss" >> memory.csv
    started=1
    for _ in $(seq 60); do kill -0 $pid 2>/dev/null || break; sleep 1; done
done
wait $pid
code=$?
failed=0
[ $code -eq 0 ] || { echo "the program exited with $code"; failed=1; }
grep -qE 'AddressSanitizer|LeakSanitizer|runtime error:' stderr.log && { echo "a sanitizer report:"; grep -m5 -E 'ERROR|runtime error' stderr.log; failed=1; }
errors=$(grep -c '\[error\]' run.log)
[ "$errors" -eq 0 ] || { echo "$errors error lines:"; grep -m5 '\[error\]' run.log; failed=1; }
samples=$(wc -l < memory.csv)
if [ "$samples" -ge 3 ]; then
    half=$(sed -n "$(( (samples + 1) / 2 ))p" memory.csv | cut -d, -f2)
    last=$(tail -1 memory.csv | cut -d, -f2)
    echo "memory: $(cut -d, -f2 memory.csv | tr '\n' ' ')kB; half-way $half kB, last $last kB"
    if [ "$last" -gt $(( half * 110 / 100 )) ]; then
        echo "memory grew by more than 10 % over the last half"
        [ "${minutes%.*}" -ge 10 ] && failed=1
    fi
fi
echo "soak: seed $seed, $minutes min, $(grep -c . soak.script) steps, $(grep -c '\[warning\]' run.log) warnings, exit $code"
exit $failed
