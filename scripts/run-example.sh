#!/usr/bin/env bash
# Installs what is missing, builds the program and runs an example deck.
#
#   scripts/run-example.sh [--i386] [deck]   (default: examples/cantilever.dat)
#
# --i386 builds and runs kelvora32 (the i386 build, in build32) instead of
# kelvora.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/build-lib.sh"

kind=x86-64
if [ "${1:-}" = --i386 ]; then
    kind=i386
    shift
fi
deck="$(cd "$(dirname "${1:-$root/examples/cantilever.dat}")" && pwd)/$(basename "${1:-cantilever.dat}")"

configure_build "$kind"
build "$kind" kelvora
build="$(build_dir "$kind")"
program="$build/$(program_name "$kind")"

# Run in a scratch directory beside the build so the example tree stays clean.
run_dir="$build/example-run"
mkdir -p "$run_dir"
cp "$deck" "$run_dir/"
name="$(basename "$deck")"

cd "$run_dir"
status=0
"$program" "$name" || status=$?
out="$run_dir/${name%.*}.out"
echo "run-example: exit status $status"
echo "run-example: printed output in $out"
exit "$status"
