#!/usr/bin/env bash
# Installs what is missing, builds the program and runs an example deck.
# Usage: scripts/run-example.sh [deck]   (default: examples/cantilever.dat)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KELVORA_BUILD_DIR:-$root/build}"
deck="${1:-$root/examples/cantilever.dat}"

"$root/scripts/install-deps.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)" --target kelvora

# Run in a scratch directory beside the build so the example tree stays clean.
run_dir="$build/example-run"
mkdir -p "$run_dir"
cp "$deck" "$run_dir/"
name="$(basename "$deck")"

cd "$run_dir"
status=0
"$build/kelvora" "$name" || status=$?
out="$run_dir/${name%.*}.out"
echo "run-example: exit status $status"
echo "run-example: printed output in $out"
exit "$status"
