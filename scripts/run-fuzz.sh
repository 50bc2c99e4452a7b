#!/usr/bin/env bash
# Builds the deck-reader fuzz target (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in its own build directory and runs it.
#
#   run-fuzz.sh [SECONDS]    fuzz for SECONDS seconds (default 60), starting
#                            from the seed decks and the inputs kept by
#                            earlier runs
#   run-fuzz.sh 0            run every seed deck once and stop (CI mode)
#   run-fuzz.sh --seeds      the same
#
# The seeds are the decks and include files of tests/decks and examples.
# Inputs that reach new code are kept in <build>/fuzz-corpus; an input that
# crashed, hung (10 s) or leaked is written to <build>/fuzz-artifacts/ and
# the script exits non-zero. The build directory is $KELVORA_FUZZ_BUILD_DIR
# (default build-fuzz).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KELVORA_FUZZ_BUILD_DIR:-$root/build-fuzz}"
jobs="$(nproc)"

usage() { echo "usage: $0 [SECONDS | --seeds]" >&2; exit 2; }
[ $# -le 1 ] || usage
seconds=60
case "${1:-}" in
    '') ;;
    --seeds) seconds=0 ;;
    *[!0-9]*) usage ;;
    *) seconds=$((10#$1)) ;;
esac

"$root/scripts/install-deps.sh" --fuzz
# clang, or the versioned name its package installs.
cc=""
for v in "" -14; do
    if command -v "clang$v" >/dev/null 2>&1 && command -v "clang++$v" >/dev/null 2>&1; then
        cc="clang$v"
        cxx="clang++$v"
        break
    fi
done
if [ -z "$cc" ]; then
    echo "run-fuzz: no clang (packages clang-14, libclang-rt-14-dev, libomp-14-dev)" >&2
    exit 1
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DKELVORA_FUZZ=ON -DKELVORA_TESTS=OFF -DKELVORA_BENCH=OFF
cmake --build "$build" --parallel "$jobs" --target deck_fuzz

# The seed corpus is laid anew from the sources each time; what the fuzzer
# finds goes to the corpus directory, which is kept.
seeds="$build/fuzz-seeds"
corpus="$build/fuzz-corpus"
artifacts="$build/fuzz-artifacts"
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$artifacts"
shopt -s nullglob
for f in "$root"/tests/decks/*.dat "$root"/tests/decks/*.inc "$root"/examples/*.dat "$root"/examples/*.inc; do
    cp "$f" "$seeds/"
done
shopt -u nullglob

# Include files of the seed decks, written beside every fuzzed deck. The
# runs' scratch directories go below the build directory: one that a crash
# left behind is removed by the next run of this script.
export KELVORA_FUZZ_INCLUDES="$root/tests/decks"
export TMPDIR="$build/fuzz-tmp"
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

options=(-max_len=16384 -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3
         -dict="$root/tests/fuzz/deck.dict" -artifact_prefix="$artifacts/" -print_final_stats=1)
status=0
if [ "$seconds" -eq 0 ]; then
    echo "run-fuzz: running the seed decks once"
    "$build/deck_fuzz" "${options[@]}" -runs=0 "$seeds" || status=$?
else
    echo "run-fuzz: fuzzing for $seconds s"
    "$build/deck_fuzz" "${options[@]}" -max_total_time="$seconds" "$corpus" "$seeds" || status=$?
fi

if [ "$status" -ne 0 ]; then
    echo "run-fuzz: the fuzzer stopped with status $status; reproducers in $artifacts:" >&2
    ls -1 "$artifacts" >&2 || true
    echo "run-fuzz: replay one with: $build/deck_fuzz <file>" >&2
    exit 1
fi
echo "run-fuzz: no crash"
