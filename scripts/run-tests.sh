#!/usr/bin/env bash
# Installs what is missing, builds every target and runs the whole test suite
# on each build: kelvora (x86-64), kelvora32 (i386) and kelvora under the
# address and undefined-behaviour sanitizers; then the deck reader's fuzz
# target runs once over its seed corpus. This is what CI runs.
#
#   scripts/run-tests.sh [--x86-64] [--i386] [--sanitize] [--fuzz]
#
# Options choose some of the four (default: all, in that order). The i386
# build also checks that the example decks print the same output from
# kelvora32 as from kelvora, so it builds the x86-64 program first.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/build-lib.sh"
jobs="$(nproc)"

kinds=()
for arg in "$@"; do
    case "$arg" in
        --x86-64) kinds+=(x86-64) ;;
        --i386) kinds+=(i386) ;;
        --sanitize) kinds+=(sanitize) ;;
        --fuzz) kinds+=(fuzz) ;;
        *) echo "run-tests: unknown option $arg (--x86-64, --i386, --sanitize, --fuzz)" >&2; exit 2 ;;
    esac
done
[ ${#kinds[@]} -eq 0 ] && kinds=(x86-64 i386 sanitize fuzz)

test_build() {  # test_build KIND [cmake options...]
    local kind="$1"
    shift
    echo "run-tests: === $kind build: $(build_dir "$kind") ==="
    configure_build "$kind" "$@"
    build "$kind"
    ctest --test-dir "$(build_dir "$kind")" --output-on-failure -j"$jobs" --timeout 900
}

for kind in "${kinds[@]}"; do
    case "$kind" in
        i386)
            # The reference program for the same-output check.
            configure_build x86-64
            build x86-64 kelvora
            test_build i386 -DKELVORA_COMPARE_PROGRAM="$(build_dir x86-64)/kelvora"
            ;;
        sanitize)
            # Stop at the first report; leaks are reported as errors too.
            ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=0:detect_leaks=1}" \
            UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}" \
                test_build sanitize
            ;;
        fuzz)
            echo "run-tests: === fuzz target over its seed corpus ==="
            "$root/scripts/run-fuzz.sh" --seeds
            ;;
        *) test_build "$kind" ;;
    esac
done
echo "run-tests: all passed (${kinds[*]})"
