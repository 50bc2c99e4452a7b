#!/usr/bin/env bash
# Runs two builds of the program on one deck, each in a scratch directory of
# its own, and checks that they print the same output: exit status, printed
# output file and terminal text, apart from the run's date and the build
# date (which differ between runs and builds, not between programs).
#
#   same_output.sh <program-a> <program-b> <deck> <outdir>
set -uo pipefail

if [ $# -ne 4 ]; then
    echo "usage: $0 <program-a> <program-b> <deck> <outdir>" >&2
    exit 2
fi
deck="$(cd "$(dirname "$3")" && pwd)/$(basename "$3")"
name="$(basename "$deck")"
outdir="$4"

# Dates masked: "RUN STARTED:  MM-DD-YYYY HH:MM" and the build date behind
# the version of "BUILD CODE".
mask() {
    sed -E -e 's/(RUN STARTED: +)[0-9]{2}-[0-9]{2}-[0-9]{4} [0-9]{2}:[0-9]{2}/\1<date>/' \
           -e 's/(BUILD CODE +[^ ]+ )[0-9]{8}/\1<date>/' "$1"
}

run() {  # run <program> <dir>
    local prog dir
    prog="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
    dir="$2"
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$deck" "$dir/"
    (cd "$dir" && "$prog" "$name" >terminal.txt 2>&1; echo "$?" >status.txt)
}

run "$1" "$outdir/a"
run "$2" "$outdir/b"

fail=0
for f in status.txt terminal.txt "${name%.*}.out"; do
    if [ ! -f "$outdir/a/$f" ] || [ ! -f "$outdir/b/$f" ]; then
        echo "same_output: $f missing from one of the runs" >&2
        fail=1
        continue
    fi
    if ! diff -u <(mask "$outdir/a/$f") <(mask "$outdir/b/$f") \
         --label "$(basename "$1")/$f" --label "$(basename "$2")/$f"; then
        fail=1
    fi
done
[ "$fail" -eq 0 ] && echo "same_output: $name prints the same from both programs"
exit "$fail"
