#!/usr/bin/env bash
# Installs what is missing, builds, lays out the work and data folders outside the source tree
# and starts the program on the bundled demo catalogue.
#   data folder: $APPDATA/Riredudod, else ${XDG_DATA_HOME:-~/.local/share}/Riredudod
#                (profile/ and hilfe/; existing profiles are never touched)
#   work folder: ${XDG_DATA_HOME:-~/.local/share}/riredudod-work, or $RIREDUDOD_WORK
#                (data/, gfx/, Anlagen/Motorschirm, Navigationsaufgabe; the program's start folder)
# A folder it cannot write keeps what it holds, each file whole; one line says so, and the
# program starts. Where the work folder cannot be entered, the program runs on a temporary copy
# that goes when it ends. The script's exit status is the program's.
set -euo pipefail
cd "$(dirname "$0")/.."
source_root=$(pwd)
bash tools/install-deps.sh
# Only the program and the work folder's data: tools/test.sh builds the tests, benchmarks and
# fuzzers. The build talks only when it fails; the full log stays in build/.
mkdir -p build
log=build/run-build.log
echo "Building the program (log: $log) ..."
if ! { cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
       cmake --build build -j"$(nproc)" --target program; } >"$log" 2>&1; then
  cat "$log"
  echo "The build failed; the log is in $log." >&2
  exit 1
fi

data_home="${XDG_DATA_HOME:-$HOME/.local/share}"
data_folder="${APPDATA:-$data_home}/Riredudod"
work_folder="${RIREDUDOD_WORK:-$data_home/riredudod-work}"

# What a signal finds half done goes with it: a file being copied, the temporary work folder.
# While the program runs as the script's child, the signal is passed on and the script waits.
partial=
temporary=
program=
signalled=
on_signal() {
  if [ -n "$program" ]; then
    signalled=yes
    # A program started in the background has SIGINT ignored and may ignore SIGHUP as well;
    # SIGTERM reaches it in every case.
    kill -TERM "$program" 2>/dev/null || true
  else
    [ -z "$partial" ] || rm -f -- "$partial"
    [ -z "$temporary" ] || rm -rf -- "$temporary"
    trap - "$1"
    kill -s "$1" "$$"
  fi
}
for signal in INT TERM HUP; do
  trap "on_signal $signal" "$signal"
done

# Copies the files below <from> into <to>, each to a temporary name beside its target and then
# renamed over it: a full disk or an abort leaves every file whole, the old one or the new one.
# Files added by hand stay. Counts the files in total, copied, and failed with none in place.
#   copy_files <from> <to>
copy_files() {
  local from=$1 to=$2 source target mode
  local mask=$((8#$(umask)))
  total=0 copied=0 missing=0
  mkdir -p -- "$to" 2>/dev/null || true
  while IFS= read -r -d '' source; do
    target=$to/${source#"$from"/}
    if [ -d "$source" ]; then
      mkdir -p -- "$target" 2>/dev/null || true
      continue
    fi
    total=$((total + 1))
    mode=$(printf '%o' $((8#$(stat -c %a -- "$source") & ~mask)))
    if partial=$(mktemp -- "$(dirname -- "$target")/.$(basename -- "$target").XXXXXX" 2>/dev/null) &&
       cp -- "$source" "$partial" 2>/dev/null && chmod -- "$mode" "$partial" 2>/dev/null &&
       mv -fT -- "$partial" "$target" 2>/dev/null; then
      copied=$((copied + 1))
    else
      [ -z "$partial" ] || rm -f -- "$partial"
      [ -f "$target" ] || missing=$((missing + 1))
    fi
    partial=
  done < <(find "$from" -mindepth 1 -print0)
}

# Refreshes a folder from the build, best effort: a folder that cannot be written (read-only,
# another user's, a full disk) keeps what it holds, and the program starts all the same and
# says in its own box what it cannot do there. One line tells what was not refreshed.
#   refresh <what> <from> <to>
refresh() {
  if [ -d "$3" ] && ! (cd -- "$3") 2>/dev/null; then
    echo "Could not refresh $1 in $3, a folder that cannot be entered; the program cannot read them there."
    return 0
  fi
  copy_files "$2" "$3"
  local failed=$((total - copied))
  if [ "$failed" -eq 0 ]; then
    return 0
  elif [ "$missing" -eq "$total" ]; then
    echo "Could not copy $1 to $3, and there is no copy there; the program starts all the same."
  elif [ "$missing" -gt 0 ]; then
    echo "Could not copy $missing of the $total files of $1 to $3, and there is no copy of those there; the program starts all the same."
  elif [ "$failed" -eq "$total" ]; then
    echo "Could not refresh $1 in $3; the program uses the copy that is there."
  else
    echo "Could not refresh $failed of the $total files of $1 in $3; for those the program uses the copies that are there."
  fi
}

# The installed data is ours: each run refreshes it from the build, files added by hand stay.
# A work folder that cannot be entered is not refreshed: the program then runs on a copy.
work_entered=
if mkdir -p -- "$work_folder" 2>/dev/null && (cd -- "$work_folder") 2>/dev/null; then
  work_entered=yes
  refresh "the question files and pictures" build/work "$work_folder"
elif [ -e "$work_folder" ]; then
  why="cannot be entered"
else
  why="cannot be made"
fi

# Profiles belong to the user: only the folders are made, their contents are left alone. The
# program keeps its profiles in its start folder when there is no data folder.
mkdir -p -- "$data_folder/profile" 2>/dev/null || true
if [ ! -d "$data_folder" ]; then
  if [ -z "$work_entered" ]; then
    echo "The work folder $work_folder $why, and the data folder $data_folder cannot be made; the program does not start, since its profiles would be lost with a temporary folder."
    exit 1
  fi
  echo "Could not make the data folder $data_folder; the program keeps its profiles in the work folder."
elif ! (cd -- "$data_folder") 2>/dev/null; then
  echo "The data folder $data_folder cannot be entered; the program says in its own box that it cannot use it."
else
  if [ ! -d "$data_folder/profile" ]; then
    echo "Could not make the profile folder $data_folder/profile; the program starts all the same."
  fi
  refresh "the help pages" hilfe "$data_folder/hilfe"
fi

if [ ! -x build/riredudod ]; then
  echo "Work folder: $work_folder"
  echo "Data folder: $data_folder"
  echo "The folders are laid out; the program itself (build/riredudod) is not built yet."
  exit 0
fi
if [ -n "$work_entered" ]; then
  echo "Work folder: $work_folder"
  echo "Data folder: $data_folder"
  cd "$work_folder"
  exec "$source_root/build/riredudod"
fi

# Without its work folder the program would find no catalogue: it runs on a copy of the build's
# in a temporary folder, which goes when the program ends. Its profiles go to the data folder.
if ! temporary=$(mktemp -d -t riredudod-work.XXXXXX 2>/dev/null) || ! cp -R build/work/. "$temporary/" 2>/dev/null; then
  [ -z "$temporary" ] || rm -rf -- "$temporary"
  echo "The work folder $work_folder $why, and no temporary copy of the question files and pictures can be made; the program does not start."
  exit 1
fi
echo "The work folder $work_folder $why; the program starts on a temporary copy of the question files and pictures, which goes when it ends."
echo "Work folder: $temporary"
echo "Data folder: $data_folder"
cd "$temporary"
# A session of its own: signals to the script's process group (Ctrl+C, a closing terminal) reach
# the program only as the script's SIGTERM. Where a signal ended the program while bash handled
# the same signal, bash could lose the program's status.
setsid -w "$source_root/build/riredudod" &
program=$!
status=0
wait "$program" || status=$?
# A signal ends the wait before the program has ended: the script waits again. Where the program
# had ended already, bash gives the status it kept.
while [ -n "$signalled" ]; do
  signalled=
  status=0
  wait "$program" || status=$?
done
program=
cd /
rm -rf -- "$temporary"
exit "$status"
