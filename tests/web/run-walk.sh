#!/usr/bin/env bash
# The browser walk (make test-web) as one test of `make test`, where the machine has what the web build
# needs: emscripten and Chromium (scripts/install-deps --web) and the WebAssembly libraries' prefix
# (scripts/web-deps). Without them it says so and is skipped (exit 77): a cold build of the prefix takes
# half an hour on 15 cores and hours on 2, which `make web-deps` or a CI cache provides, not a test run.
#   run-walk.sh SOURCE_DIR
set -u
src=$1
cd "$src" || exit 1
missing=""
scripts/install-deps --web --check >/dev/null 2>&1 || missing="the web build's packages (scripts/install-deps --web)"
[ -z "$missing" ] && ! scripts/web-deps --check >/dev/null 2>&1 && missing="the WebAssembly libraries (scripts/web-deps)"
if [ -n "$missing" ]; then
  echo "SKIPPED: the browser walk needs $missing; run make web-deps once, then make test runs it"
  exit 77
fi
exec make --no-print-directory test-web JOBS="${JOBS:-2}"
