#!/usr/bin/env bash
# Installs what is missing, builds, lays out the work and data folders outside the source tree
# and starts the program on the bundled demo catalogue.
#   data folder: $APPDATA/Riredudod, else ${XDG_DATA_HOME:-~/.local/share}/Riredudod
#                (profile/ and hilfe/; existing profiles are never touched)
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

# The installed data is ours: each run refreshes it from the build, files added by hand stay.
mkdir -p "$work_folder"
cp -R build/work/. "$work_folder/"

# Profiles belong to the user: only the folder is made, its contents are left alone.
mkdir -p "$data_folder/profile" "$data_folder/hilfe"
cp -R hilfe/. "$data_folder/hilfe/"

echo "Work folder: $work_folder"
echo "Data folder: $data_folder"
if [ -x build/riredudod ]; then
  cd "$work_folder"
  exec "$source_root/build/riredudod"
fi
echo "The folders are laid out; the program itself (build/riredudod) is not built yet."
