#!/usr/bin/env bash
# The README's start command with a data folder it cannot write: the script says in one line
# what it could not refresh, and the program starts and says in its own box that it cannot
# lock the data folder; answered, the refused start ends with status 1. The program runs on a
# real X server (Xvfb), where its box is found by its title and answered with Enter.
#   run_script_test.sh <source folder> <case: stale-copy | no-copy>
set -euo pipefail
source_root=$1
case_name=$2

scratch=$(mktemp -d)
xvfb=
script=
cleanup() {
  [ -n "$script" ] && kill "$script" 2>/dev/null || true
  pkill -f "^$source_root/build/riredudod\$" -U "$(id -u)" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  chmod -R u+w "$scratch" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  echo "--- what tools/run.sh printed:"
  cat "$scratch/out" 2>/dev/null || true
  exit 1
}

# Only the program's own folders, all in the scratch folder; none of the user's.
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/share APPDATA=$scratch/appdata
unset RIREDUDOD_WORK
mkdir -p "$HOME"
data=$APPDATA/Riredudod
mkdir -p "$data/profile/Max__ul"
echo "Max's profile" >"$data/profile/Max__ul/Max__ul.pfl"
case $case_name in
  stale-copy)
    mkdir -p "$data/hilfe"
    echo "an older help page" >"$data/hilfe/hilfe.htm"
    expected_line="Could not refresh the help pages in $data/hilfe; the program uses the copy that is there."
    ;;
  no-copy)
    expected_line="Could not copy the help pages to $data/hilfe, and there is no copy there; the program starts all the same."
    ;;
  *) fail "unknown case $case_name" ;;
esac
chmod -R a-w "$data"

# Permissions do not stop root: root without its capabilities is held by them as any user is,
# and still owns the build.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --inh-caps=-all --bounding-set=-all --)
fi

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 30 -u "$display_fd" display || fail "Xvfb did not start"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb

"${as_user[@]}" bash "$source_root/tools/run.sh" >"$scratch/out" 2>&1 &
script=$!

box=
for _ in $(seq 1 600); do
  box=$(xdotool search --name '^Fehler!$' 2>/dev/null | head -n 1 || true)
  [ -n "$box" ] && break
  kill -0 "$script" 2>/dev/null || fail "tools/run.sh ended before the program showed its box"
  sleep 0.2
done
[ -n "$box" ] || fail "no box captioned \"Fehler!\" within two minutes"

grep -qxF "$expected_line" "$scratch/out" || fail "the line \"$expected_line\" is missing"
if grep -q "^cp: \|Permission denied" "$scratch/out"; then
  fail "cp's own complaints reached the user"
fi
[ ! -e "$data/Riredudod.lock" ] || fail "a lock file was made in the read-only data folder"
[ "$(cat "$data/profile/Max__ul/Max__ul.pfl")" = "Max's profile" ] || fail "the profile was changed"

xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
xdotool key --clearmodifiers Return
status=0
for _ in $(seq 1 100); do
  kill -0 "$script" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$script" 2>/dev/null && fail "the program did not end once its box was answered"
wait "$script" || status=$?
script=
[ "$status" -eq 1 ] || fail "the refused start ended with status $status instead of 1"
echo "tools/run.sh with a read-only data folder ($case_name): one line, the program's box, status 1"
