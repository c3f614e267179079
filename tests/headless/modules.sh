#!/bin/sh
# The modules beside the executable. `modules.sh load HURUF DIR`: a settle that moves the
# default pack's first fetch loads huruf-http.so and a shot huruf-render.so, with no error.
# `modules.sh missing HURUF DIR SMOKE`: a copy of the executable alone says, in one line
# each, which module the window, a settle and a shot cannot load.
set -u
mode=$1 huruf=$2 dir=$3
rm -rf "$dir" && mkdir -p "$dir" || exit 1
fail() { echo "FAILED: $*"; exit 1; }
if [ "$mode" = load ]; then
  out=$(printf 'tick 3\nsettle 1\nshot %s\n' "$dir/shot.png" | "$huruf" --headless) || fail "driver exit $?: $out"
  echo "$out" | grep -q '^error ' && fail "$out"
  [ -s "$dir/shot.png" ] || fail "no picture"
  exit 0
fi
cp "$huruf" "$dir/" || exit 1
window=$("$dir/huruf" --content "$4" 2>&1)
[ $? -eq 2 ] || fail "window exit is not 2"
echo "$window" | grep -q "^huruf: the window cannot open: cannot load module $dir/huruf-player.so: " || fail "$window"
out=$(printf 'tick 3\nsettle 1\nshot %s\n' "$dir/shot.png" | "$dir/huruf" --headless)
[ $? -eq 1 ] || fail "driver exit is not 1"
echo "$out" | grep -q "^error settle: cannot load module $dir/huruf-http.so: " || fail "$out"
echo "$out" | grep -q "^error shot: cannot load module $dir/huruf-render.so: " || fail "$out"
[ "$(echo "$out" | grep -c '^error ')" -eq 2 ] || fail "$out"
exit 0
