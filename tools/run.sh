#!/usr/bin/env bash
# Installs what is missing, builds, lays out the work and data folders and starts the
# program on the bundled demo catalogue.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
if [ -x build/riredudod ]; then
  exec build/riredudod
fi
echo "Built. The program window is not there yet."
