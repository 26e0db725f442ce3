#!/usr/bin/env bash
# Installs what is missing, builds, lays out the work and data folders outside the source tree
# and starts the program on the bundled demo catalogue.
#   data folder: $APPDATA/Riredudod, else ${XDG_DATA_HOME:-~/.local/share}/Riredudod
#                (profile/ and hilfe/; existing profiles are never touched)
# A folder it cannot write keeps what it holds; one line says so, and the program starts.
#   work folder: ${XDG_DATA_HOME:-~/.local/share}/riredudod-work, or $RIREDUDOD_WORK
#                (data/, gfx/, Anlagen/Motorschirm, Navigationsaufgabe; the program's start folder)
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

# Refreshes a folder from the build, best effort: a folder that cannot be written (read-only,
# another user's, a full disk) keeps the copy it has, and the program starts all the same and
# says in its own box what it cannot do there. One line tells what was not refreshed.
#   refresh <what> <from> <to> <a file that a copy holds>
refresh() {
  if mkdir -p "$3" 2>/dev/null && cp -R "$2/." "$3/" 2>/dev/null; then
    return 0
  fi
  if [ -e "$3/$4" ]; then
    echo "Could not refresh $1 in $3; the program uses the copy that is there."
  else
    echo "Could not copy $1 to $3, and there is no copy there; the program starts all the same."
  fi
}

# The installed data is ours: each run refreshes it from the build, files added by hand stay.
refresh "the question files and pictures" build/work "$work_folder" data
# Profiles belong to the user: only the folder is made, its contents are left alone.
mkdir -p "$data_folder/profile" 2>/dev/null || true
refresh "the help pages" hilfe "$data_folder/hilfe" hilfe.htm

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
