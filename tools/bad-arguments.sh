#!/bin/sh
# Every command-line tool answers a missing, unreadable or malformed argument with a first line naming
# itself and the problem, and a non-zero exit below 128 (no abort, no signal, no sanitizer report).
# Usage: tools/bad-arguments.sh BUILD_DIR PACK_DIR
set -u
bin=$1
pack=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/empty"
echo "plain text" >"$work/file.txt"
printf '<Dataset><ImageTarget' >"$work/broken.xml"
printf '<Dataset><ImageTarget name="T" image="../../etc/hostname" width="1"/></Dataset>' >"$work/outside.xml"
failures=0
# expected exit | tool and arguments
while IFS='|' read -r expected call; do
  [ -z "$call" ] && continue
  set -- $call
  tool=$1
  shift
  "$bin/$tool" "$@" >"$work/out" 2>"$work/err" </dev/null
  code=$?
  first=$(head -n 1 "$work/err")
  problem=""
  [ "$code" -ne "$expected" ] && problem="exit $code, not $expected"
  case $first in "$tool: "?*) ;; *) problem="$problem; first line '$first'" ;; esac
  grep -qE 'terminate called|Aborted|Sanitizer|runtime error|^ *#[0-9]+ ' "$work/err" && problem="$problem; a crash report"
  if [ -n "$problem" ]; then
    echo "FAIL $tool $*: $problem"
    failures=$((failures + 1))
  else
    echo "ok   $tool $*: $first"
  fi
done <<TABLE
2|globe-csv
1|globe-csv /nonexistent.csv
1|globe-csv $work/empty
2|globe-ar --no-such-option
2|globe-ar --frames many
2|globe-ar --headless --frames 1 --content /nonexistent
2|globe-ar --headless --frames 1 --content $work/file.txt
2|globe-ar --headless --frames 1 --content $work/empty
2|globe-ar --headless --frames 1 --content $pack --script /nonexistent.script
2|globe-ar --headless --frames 1 --content $pack --script $work/broken.xml
2|globe-track
2|globe-track --dataset
2|globe-track --intrinsics 1,2
1|globe-track --dataset /nonexistent.xml --source demo:
1|globe-track --dataset $work/broken.xml --source demo:
1|globe-track --dataset $work/outside.xml --source demo:
2|globe-target
2|globe-target --out $work/t --seed many
1|globe-target --out $work/file.txt/below
2|globe-y4m
2|globe-y4m --source demo: --out $work/a.y4m --frames none
1|globe-y4m --source $work/empty --out $work/a.y4m
1|globe-y4m --source demo: --out $work/file.txt/below.y4m
2|globe-content-check
2|globe-content-check /nonexistent
2|globe-content-check $work/file.txt
2|globe-weather-proxy --listen nowhere
2|globe-weather-proxy --listen 127.0.0.1:99999
2|globe-weather-proxy --upstream ftp://127.0.0.1/
2|globe-weather-proxy --no-such-option x
1|globe-weather-proxy --key-file /nonexistent
TABLE
[ "$failures" -eq 0 ]
