#!/usr/bin/env bash
# Builds the program folder build/bin and starts the program on the shipped sample data.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARBO_BUILD_TESTS=OFF
cmake --build build

if [ -x build/bin/marbo ]; then
  exec build/bin/marbo "$@"
else
  echo "build/bin is built; the program marbo itself is not part of this version yet (see README)."
fi
