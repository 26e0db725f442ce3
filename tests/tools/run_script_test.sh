#!/usr/bin/env bash
# The README's start command, tried as a user starts it: tools/run.sh runs in a session of its
# own on a real X server (Xvfb), as root without its capabilities where the test runs as root,
# with all of the program's folders in a scratch folder. The program's windows are found by
# their titles and answered with the keyboard, as a user answers them. The test ends only the
# processes it started, by their ids: a program that the user has open from the same checkout
# (a stand-in, started offscreen) outlives the run and its cleanup.
#   run_script_test.sh <source folder> <case>
# Cases:
#   normal-end                  the program is the script's own process; closed, status 0
#   read-only-data/stale-help   a data folder it cannot write, with help pages in it: one line,
#   read-only-data/no-help      without: one line; the program's box, status 1
#   unenterable-data            a data folder it cannot enter: one line, the program's box
#   unenterable-help            a help folder it cannot enter: one line, the program starts
#   unenterable-work            a work folder it cannot enter: a temporary copy, profiles in the
#                               data folder, the copy gone at the end
#   unmakeable-data             no data folder can be made: one line, the profiles go to the
#                               work folder
#   unusable-work-and-data      a work folder it cannot enter and no data folder: one line, no
#                               start, status 1
#   full-disk                   a refresh on a full disk leaves each question file old or new
#   hangup/normal               the terminal closes (SIGHUP to the script's process group): the
#   hangup/unenterable-work     program ends as if closed, status 0, no lock file left
set -euo pipefail
source_root=$1
case_name=$2

# The full disk is a small tmpfs, mounted in a mount namespace of the test's own.
if [ "$case_name" = full-disk ] && [ -z "${RUN_SCRIPT_TEST_NAMESPACE:-}" ]; then
  if ! unshare --mount --propagation private -- true 2>/dev/null; then
    echo "SKIPPED: this machine gives the test no mount namespace of its own"
    exit 77
  fi
  RUN_SCRIPT_TEST_NAMESPACE=1 exec unshare --mount --propagation private -- bash "$0" "$@"
fi

scratch=$(mktemp -d)
xvfb=
script=
user_program=
mounted=
cleanup() {
  local result=$?
  # The script passes SIGTERM on to a program that it runs as its child, and waits for it.
  if [ -n "$script" ]; then
    kill -TERM -- "-$script" 2>/dev/null || true
    for _ in $(seq 1 50); do
      kill -0 "$script" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$script" 2>/dev/null; then
      kill -KILL $(ps -o pid= --ppid "$script") 2>/dev/null || true
      kill -KILL -- "-$script" 2>/dev/null || true
    fi
    wait "$script" 2>/dev/null || true
  fi
  if [ -n "$user_program" ]; then
    local state
    state=$(awk '{ print $3 }' "/proc/$user_program/stat" 2>/dev/null || true)
    if [ -z "$state" ] || [ "$state" = Z ]; then
      echo "FAILED: the program that the user has open from this checkout did not outlive the test"
      result=1
    fi
    kill -TERM "$user_program" 2>/dev/null || true
    for _ in $(seq 1 50); do
      kill -0 "$user_program" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$user_program" 2>/dev/null || true
    wait "$user_program" 2>/dev/null || true
  fi
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || true
  [ -n "$mounted" ] && umount "$mounted" 2>/dev/null || true
  chmod -R u+rwx "$scratch" 2>/dev/null || true
  rm -rf "$scratch"
  exit "$result"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  echo "--- what tools/run.sh printed:"
  cat "$scratch/out" 2>/dev/null || true
  exit 1
}

# The stand-in for the user's own copy: the same program file, in folders of its own and
# offscreen, in a session of its own. It is running once it holds its data folder's lock.
user=$scratch/user
mkdir -p "$user/home" "$user/config" "$user/appdata/Riredudod" "$user/work" "$user/runtime"
chmod 700 "$user/runtime"
cp -R "$source_root/build/work/." "$user/work/"
(
  cd "$user/work"
  export HOME=$user/home XDG_CONFIG_HOME=$user/config XDG_DATA_HOME=$user/home APPDATA=$user/appdata \
    XDG_RUNTIME_DIR=$user/runtime QT_QPA_PLATFORM=offscreen
  exec setsid "$source_root/build/riredudod" >"$scratch/user.out" 2>&1 </dev/null
) &
user_program=$!
for _ in $(seq 1 300); do
  [ -e "$user/appdata/Riredudod/Riredudod.lock" ] && break
  kill -0 "$user_program" 2>/dev/null || fail "the user's stand-in did not start"
  sleep 0.1
done
[ -e "$user/appdata/Riredudod/Riredudod.lock" ] || fail "the user's stand-in did not lock its data folder"

# Only the program's own folders, all in the scratch folder; none of the user's.
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/share APPDATA=$scratch/appdata
export XDG_RUNTIME_DIR=$scratch/runtime TMPDIR=$scratch/tmp
unset RIREDUDOD_WORK
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
data=$APPDATA/Riredudod
work=$XDG_DATA_HOME/riredudod-work

# Permissions do not stop root: root without its capabilities is held by them as any user is,
# and still owns the build.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --inh-caps=-all --bounding-set=-all --)
fi

# Question files of an older catalogue, with the first nine questions of each subject.
make_older_catalogue() {
  local source name
  mkdir -p "$scratch/older"
  for source in "$source_root"/catalogue/*.txt; do
    name=$(basename "$source" .txt)
    awk '{ print } /^Lösung:/ && ++n == 9 { exit }' "$source" >"$scratch/older/$name.txt"
    "$source_root/build/tools/qcompile" "$scratch/older/$name.txt" "$scratch/older/$name.dat" >/dev/null ||
      fail "the older catalogue does not compile"
  done
}

expected_line=
end=close
case $case_name in
  normal-end) ;;
  read-only-data/stale-help | read-only-data/no-help)
    mkdir -p "$data/profile/Max__ul"
    echo "Max's profile" >"$data/profile/Max__ul/Max__ul.pfl"
    if [ "$case_name" = read-only-data/stale-help ]; then
      mkdir -p "$data/hilfe"
      echo "an older help page" >"$data/hilfe/hilfe.htm"
      expected_line="Could not refresh the help pages in $data/hilfe; the program uses the copy that is there."
    else
      expected_line="Could not copy the help pages to $data/hilfe, and there is no copy there; the program starts all the same."
    fi
    chmod -R a-w "$data"
    end=refused
    ;;
  unenterable-data)
    mkdir -p "$data/profile" "$data/hilfe"
    cp "$source_root/hilfe/hilfe.htm" "$data/hilfe/"
    chmod 0 "$data"
    expected_line="The data folder $data cannot be entered; the program says in its own box that it cannot use it."
    end=refused
    ;;
  unenterable-help)
    mkdir -p "$data/hilfe"
    cp "$source_root/hilfe/hilfe.htm" "$data/hilfe/"
    chmod 0 "$data/hilfe"
    expected_line="Could not refresh the help pages in $data/hilfe, a folder that cannot be entered; the program cannot read them there."
    ;;
  unenterable-work | hangup/unenterable-work)
    mkdir -p "$work"
    cp -R "$source_root/build/work/." "$work/"
    chmod 0 "$work"
    expected_line="The work folder $work cannot be entered; the program starts on a temporary copy of the question files and pictures, which goes when it ends."
    ;;
  unmakeable-data)
    mkdir -p "$APPDATA"
    chmod a-w "$APPDATA"
    expected_line="Could not make the data folder $data; the program keeps its profiles in the work folder."
    ;;
  unusable-work-and-data)
    mkdir -p "$work" "$APPDATA"
    chmod 0 "$work"
    chmod a-w "$APPDATA"
    expected_line="The work folder $work cannot be entered, and the data folder $data cannot be made; the program does not start, since its profiles would be lost with a temporary folder."
    end=none
    ;;
  full-disk)
    # An older complete copy on a disk that has too little room left for the new one.
    mkdir -p "$work"
    mount -t tmpfs -o size=1m tmpfs "$work" 2>/dev/null || {
      echo "SKIPPED: this machine mounts no tmpfs for the test"
      exit 77
    }
    mounted=$work
    make_older_catalogue
    cp -R "$source_root/build/work/." "$work/"
    cp "$scratch/older/"*.dat "$work/data/"
    # Every older file differs from its new one, so a file that was not refreshed shows.
    find "$work" -type f ! -name '*.dat' -exec sh -c 'printf "\n" >>"$1"' sh {} \;
    head -c 2m /dev/zero >"$work/filler" 2>/dev/null || true
    truncate -s -20k "$work/filler"
    ;;
  hangup/normal) ;;
  *) fail "unknown case $case_name" ;;
esac
case $case_name in
  hangup/*) end=hangup ;;
esac

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 30 -u "$display_fd" display || fail "Xvfb did not start"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb

# Its own session: a closing terminal's SIGHUP goes to this process group, and the cleanup
# ends it by its id.
setsid "${as_user[@]}" bash "$source_root/tools/run.sh" >"$scratch/out" 2>&1 </dev/null &
script=$!

# The first visible window whose title matches; a "Fehler!" box that is not waited for fails.
#   find_window <title pattern> <what>
find_window() {
  local error
  for _ in $(seq 1 600); do
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && return 0
    if [ "$1" != '^Fehler!$' ]; then
      error=$(xdotool search --onlyvisible --name '^Fehler!$' 2>/dev/null | head -n 1 || true)
      [ -z "$error" ] || fail "a box captioned \"Fehler!\" came before $2"
    fi
    kill -0 "$script" 2>/dev/null || fail "tools/run.sh ended before $2"
    sleep 0.2
  done
  fail "no $2 within two minutes"
}
# Gives the window the keyboard and presses the keys.
press() {
  local target=$1
  shift
  xdotool windowfocus --sync "$target" 2>/dev/null || true
  xdotool key --clearmodifiers "$@"
}
# Waits for the script to end and takes its status.
#   wait_for_end <seconds> <what went before>
wait_for_end() {
  for _ in $(seq 1 $(($1 * 10))); do
    kill -0 "$script" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$script" 2>/dev/null && fail "tools/run.sh did not end after $2"
  status=0
  wait "$script" || status=$?
  script=
}
# The ids of the programs that the script runs: itself, once it has become one, and its children.
script_programs() {
  ps -o pid=,comm= -p "$script" --ppid "$script" | awk '$2 == "riredudod" { print $1 }'
}

# The way a user ends it: the welcome box answered, a profile made in the profile window, and
# "Ansicht → Beenden" chosen in the main window through Ctrl+D.
close_as_user() {
  find_window '^Riredudod Lernprogramm \(Version' "the welcome box"
  press "$window" Return
  find_window '^Benutzer-Profil$' "the profile window"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool type --delay 20 Max
  xdotool key Return
  for _ in $(seq 1 100); do
    [ -z "$(xdotool search --onlyvisible --name '^Benutzer-Profil$' 2>/dev/null || true)" ] && break
    sleep 0.1
  done
  find_window '^Riredudod Lernprogramm mit' "the main window"
  local main=$window menu=
  press "$main" ctrl+d
  for _ in $(seq 1 100); do
    menu=$(xdotool search --onlyvisible --class riredudod 2>/dev/null | grep -vx "$main" | head -n 1 || true)
    [ -n "$menu" ] && break
    sleep 0.1
  done
  [ -n "$menu" ] || fail "Ctrl+D opened no menu"
  xdotool key Up Return
  wait_for_end 30 "Ansicht → Beenden"
}

# After a refresh on the full disk, each question file is the older one or the new one, no
# temporary file is left, and the line counts the files that were not refreshed.
check_full_disk() {
  local file name stale=0 refused=0 total
  for file in "$source_root"/build/work/data/*.dat; do
    name=$(basename "$file")
    if cmp -s "$file" "$work/data/$name"; then
      continue
    fi
    cmp -s "$scratch/older/$name" "$work/data/$name" ||
      fail "data/$name is neither the older question file nor the new one"
    stale=$((stale + 1))
  done
  [ "$stale" -gt 0 ] || fail "every question file was refreshed: the disk was not full"
  while IFS= read -r -d '' file; do
    cmp -s "$file" "$work/${file#"$source_root/build/work/"}" || refused=$((refused + 1))
  done < <(find "$source_root/build/work" -type f -print0)
  total=$(find "$source_root/build/work" -type f | wc -l)
  expected_line="Could not refresh $refused of the $total files of the question files and pictures in $work; for those the program uses the copies that are there."
  # Nothing but the new files and the filler: no temporary file was left behind.
  diff <(cd "$work" && find . -mindepth 1 | sort) <( (cd "$source_root/build/work" && find . -mindepth 1; echo ./filler) | sort) >/dev/null ||
    fail "the work folder holds other files than the question files, pictures and the filler"
}

program=
temporary=
if [ "$end" = none ]; then
  wait_for_end 120 "it said that the program does not start"
else
  if [ "$end" = refused ]; then
    find_window '^Fehler!$' 'the program'"'"'s box captioned "Fehler!"'
  else
    if [ "$case_name" = full-disk ]; then
      # The refresh is over once the script has become the program, before any of its boxes.
      for _ in $(seq 1 600); do
        [ "$(readlink "/proc/$script/exe" || true)" = "$(readlink -f "$source_root/build/riredudod")" ] && break
        kill -0 "$script" 2>/dev/null || fail "tools/run.sh ended before the program started"
        sleep 0.2
      done
      check_full_disk
    fi
    # Before it, a "Fehler!" box would tell of question files that cannot be opened.
    find_window '^Riredudod Lernprogramm \(Version' "the welcome box"
  fi
  program=$(script_programs)
  [ "$(wc -w <<<"$program")" -eq 1 ] || fail "not one program run by the script but: $program"
  case $case_name in
    *unenterable-work)
      [ "$(ps -o ppid= -p "$program" | tr -d ' ')" = "$script" ] || fail "the program is not the script's child"
      temporary=$(readlink "/proc/$program/cwd")
      [ "$(dirname "$temporary")" = "$TMPDIR" ] || fail "the program runs in $temporary, not in a temporary folder"
      [ -f "$temporary/data/Flugfunk.dat" ] || fail "the temporary folder holds no question files"
      ;;
    *)
      # The normal start hands the script's process to the program.
      [ "$program" = "$script" ] || fail "the program runs as process $program beside the script $script"
      ;;
  esac
fi

# What the script printed: the line of the case, once, and nothing from the tools it runs.
if [ -n "$expected_line" ]; then
  [ "$(grep -cxF "$expected_line" "$scratch/out")" -eq 1 ] || fail "the line \"$expected_line\" is not there once"
fi
[ "$(grep -cE '^(Could not|The work folder|The data folder) ' "$scratch/out")" -eq "$([ -n "$expected_line" ] && echo 1 || echo 0)" ] ||
  fail "other lines about the folders than the case's one"
if grep -qE '^(cp|mv|mkdir|mktemp|chmod|stat|find|rm|cd|bash): |run\.sh: |Permission denied|No space left' "$scratch/out"; then
  fail "the complaints of the tools reached the user"
fi

case $end in
  none)
    [ "$status" -eq 1 ] || fail "the script ended with status $status instead of 1"
    [ -z "$(ls -A "$TMPDIR")" ] || fail "a temporary folder was left: $(ls -A "$TMPDIR")"
    ;;
  refused)
    [ ! -e "$data/Riredudod.lock" ] || fail "a lock file was made in the data folder it cannot write"
    if [ -f "$data/profile/Max__ul/Max__ul.pfl" ]; then
      [ "$(cat "$data/profile/Max__ul/Max__ul.pfl")" = "Max's profile" ] || fail "the profile was changed"
    fi
    press "$window" Return
    wait_for_end 10 "its box was answered"
    [ "$status" -eq 1 ] || fail "the refused start ended with status $status instead of 1"
    ;;
  close)
    close_as_user
    [ "$status" -eq 0 ] || fail "the program closed by the user ended the script with status $status instead of 0"
    if [ -n "$temporary" ]; then
      [ -f "$data/profile/Max__ul/Max__ul.pfl" ] || fail "the profile made in the run is not in the data folder"
      [ ! -e "$temporary" ] || fail "the temporary folder $temporary was left behind"
    fi
    if [ "$case_name" = unmakeable-data ]; then
      [ -f "$work/profile/Max__ul/Max__ul.pfl" ] || fail "the profile made in the run is not in the work folder"
    fi
    ;;
  hangup)
    # As a closing terminal does: SIGHUP to the foreground process group.
    kill -HUP -- "-$script"
    wait_for_end 30 "SIGHUP"
    [ "$status" -eq 0 ] || fail "after SIGHUP the script ended with status $status instead of 0"
    [ ! -e "$data/Riredudod.lock" ] || fail "after SIGHUP the lock file $data/Riredudod.lock was left behind"
    [ -z "$temporary" ] || [ ! -e "$temporary" ] || fail "after SIGHUP the temporary folder $temporary was left behind"
    ;;
esac
echo "tools/run.sh, $case_name: as it should be"
