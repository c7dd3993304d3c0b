#!/usr/bin/env bash
# Builds the program folder build/bin (release) and runs marbo's batch on a copy of two shipped
# sample sets: input, calculation and a report of both plans as one PDF. No display is needed.
# Prints the PDF's path and ends with marbo's exit status (0 all went well, 1 something failed,
# 2 nothing could run).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARBO_BUILD_TESTS=OFF >/dev/null
cmake --build build

# The samples are copied: a batch writes its output sets, log and PDF beside the sets.
folder="$(mktemp -d "$PWD/build/voorbeelden.XXXXXX")"
cp build/bin/voorbeelden/*.dat "$folder/"
echo "Voorbeelden gekopieerd naar $folder"

status=0
build/bin/marbo /u=j "$folder/nuka_capaciteit.dat" "$folder/starter_voeding.dat" || status=$?

pdf="$folder/nuka_capaciteit.pdf"
if [ -f "$pdf" ]; then
  echo "Rapport: $pdf"
else
  echo "Er is geen rapport gemaakt (exit status $status)." >&2
fi
exit "$status"
