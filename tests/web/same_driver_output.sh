#!/usr/bin/env bash
# The web build's driver under node prints what the native driver prints, line for line,
# for the same flags and script:   same_driver_output.sh NATIVE WEB_DRIVER_JS SCRIPT [FLAGS...]
set -euo pipefail
native=$1 web=$2 script=$3
shift 3
diff <("$native" --headless "$@" --script "$script" 2>&1; echo "exit $?") \
     <(node "$web" --headless "$@" --script "$script" 2>&1; echo "exit $?")
