#!/usr/bin/env bash
# Installs what is missing, builds, lays out the work and data folders outside the source tree
# and starts the program on the bundled demo catalogue.
#   data folder: $APPDATA/Riredudod, else ${XDG_DATA_HOME:-~/.local/share}/Riredudod
#                (profile/ and hilfe/; existing profiles are never touched)
#   work folder: ${XDG_DATA_HOME:-~/.local/share}/riredudod-work, or $RIREDUDOD_WORK
#                (data/, gfx/, Anlagen/Motorschirm, Navigationsaufgabe; the program's start folder)
# A folder it cannot write keeps what it holds, each file whole; one line says so, and the
# program starts.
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

# A file being copied when a signal comes goes with it.
partial=
on_signal() {
  [ -z "$partial" ] || rm -f -- "$partial"
  trap - "$1"
  kill -s "$1" "$$"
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
refresh "the question files and pictures" build/work "$work_folder"
# Profiles belong to the user: only the folder is made, its contents are left alone.
mkdir -p "$data_folder/profile" 2>/dev/null || true
refresh "the help pages" hilfe "$data_folder/hilfe"

echo "Work folder: $work_folder"
echo "Data folder: $data_folder"
if [ ! -x build/riredudod ]; then
  echo "The folders are laid out; the program itself (build/riredudod) is not built yet."
  exit 0
fi
if cd "$work_folder" 2>/dev/null; then
  exec "$source_root/build/riredudod"
fi
# Without its work folder the program finds no catalogue and says so; it is started in an empty
# folder of its own, so that it puts nothing into the source tree.
echo "The work folder $work_folder cannot be entered; the program starts without its catalogue."
empty=$(mktemp -d)
cd "$empty"
status=0
"$source_root/build/riredudod" || status=$?
cd /
rm -rf "$empty"
exit "$status"
