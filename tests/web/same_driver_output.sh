#!/usr/bin/env bash
# The web build's driver under node prints what the native driver prints, line for line,
# for the same flags and script:   same_driver_output.sh NATIVE WEB_DRIVER_JS SCRIPT [FLAGS...]
# SCRIPT `--` runs with the flags alone (a monkey's, which plays its own events).
set -euo pipefail
native=$1 web=$2 script=$3
shift 3
args=("$@")
[ "$script" = -- ] || args=(--script "$script" "$@")
diff <("$native" --headless "${args[@]}" 2>&1; echo "exit $?") \
     <(node "$web" --headless "${args[@]}" 2>&1; echo "exit $?")
