#!/usr/bin/env bash
# Deck harness: runs the program on one deck and checks its exit status and
# what it printed against the deck's expectations.
#
#   deck_check.sh <kelvora> <decks/NAME> <outdir>
#
# NAME.dat (when present) is copied into a scratch directory <outdir>/NAME and
# the program runs there as `kelvora NAME.dat`; a missing NAME.dat runs the
# program on that missing path. NAME.expect holds one directive per line
# (blank lines and lines starting with "#" are ignored):
#
#   status N                  the exit status must be N (default 0)
#   args WORD...              command-line arguments instead of NAME.dat;
#                             "args" alone runs without arguments; the word
#                             <blank> stands for an argument of one blank
#   stdin                     feed NAME.dat on standard input; the printed
#                             output is then standard output
#   env NAME=VALUE            set an environment variable for the run
#   file PATH                 copy decks/PATH into the scratch directory too
#   output PATH               the printed output file (default NAME.out)
#   exists PATH               PATH must exist in the scratch directory
#   missing PATH              PATH must not exist in the scratch directory
#   in output|terminal        the text the following checks read (default
#                             output; terminal = standard error, plus
#                             standard output unless the deck came on stdin)
#   line TEXT                 some line equals TEXT (trailing blanks ignored)
#   contains TEXT             some line contains TEXT
#   absent TEXT               no line contains TEXT
#   count N TEXT              exactly N lines contain TEXT
#   number REGEX VALUE TOL    the first line matching the extended regular
#                             expression REGEX (which has one capture group)
#                             gives a number within relative tolerance TOL
#                             of VALUE (absolute when VALUE is 0)
set -uo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 <kelvora> <decks/NAME> <outdir>" >&2
    exit 2
fi

prog="$1"
base="$2"
outdir="$3"
name="$(basename "$base")"
srcdir="$(cd "$(dirname "$base")" && pwd)"
expect="$srcdir/$name.expect"
deck="$srcdir/$name.dat"

if [ ! -f "$expect" ]; then
    echo "deck_check: no $expect" >&2
    exit 2
fi
case "$prog" in
    /*) ;;
    *) prog="$(cd "$(dirname "$prog")" && pwd)/$(basename "$prog")" ;;
esac

work="$outdir/$name"
rm -rf "$work"
mkdir -p "$work"
work="$(cd "$work" && pwd)"

# First pass over the directives: how to run.
want_status=0
use_stdin=0
have_args=0
run_args=()
run_env=()
output_file="$name.out"
while IFS= read -r l || [ -n "$l" ]; do
    case "$l" in
        ''|'#'*) continue ;;
    esac
    word="${l%% *}"
    rest=""
    [ "$word" != "$l" ] && rest="${l#* }"
    case "$word" in
        status) want_status="$rest" ;;
        stdin) use_stdin=1 ;;
        args)
            have_args=1
            run_args=()
            read -r -a words <<<"$rest"
            for w in "${words[@]}"; do
                if [ "$w" = "<blank>" ]; then run_args+=(" "); else run_args+=("$w"); fi
            done
            ;;
        env) run_env+=("$rest") ;;
        file) cp -r "$srcdir/$rest" "$work/" ;;
        output) output_file="$rest" ;;
    esac
done <"$expect"

[ -f "$deck" ] && cp "$deck" "$work/"
if [ $have_args -eq 0 ] && [ $use_stdin -eq 0 ]; then
    run_args=("$name.dat")
fi

stdout_file="$work/.stdout"
stderr_file="$work/.stderr"
(
    cd "$work" || exit 125
    if [ $use_stdin -eq 1 ]; then
        env "${run_env[@]}" timeout 600 "$prog" "${run_args[@]}" <"$deck" >"$stdout_file" 2>"$stderr_file"
    else
        env "${run_env[@]}" timeout 600 "$prog" "${run_args[@]}" </dev/null >"$stdout_file" 2>"$stderr_file"
    fi
)
status=$?

output_text="$work/.output"
terminal_text="$work/.terminal"
if [ $use_stdin -eq 1 ]; then
    cp "$stdout_file" "$output_text"
    cp "$stderr_file" "$terminal_text"
else
    if [ -f "$work/$output_file" ]; then cp "$work/$output_file" "$output_text"; else : >"$output_text"; fi
    cat "$stdout_file" "$stderr_file" >"$terminal_text"
fi

failures=()
fail() { failures+=("$1"); }

if [ "$status" != "$want_status" ]; then
    fail "exit status $status, expected $want_status"
fi

# Second pass: the checks.
source_file="$output_text"
source_name="output"
while IFS= read -r l || [ -n "$l" ]; do
    case "$l" in
        ''|'#'*) continue ;;
    esac
    word="${l%% *}"
    rest=""
    [ "$word" != "$l" ] && rest="${l#* }"
    case "$word" in
        status|stdin|args|env|file|output) ;;
        in)
            case "$rest" in
                output) source_file="$output_text"; source_name="output" ;;
                terminal) source_file="$terminal_text"; source_name="terminal" ;;
                *) fail "unknown text '$rest' in: $l" ;;
            esac
            ;;
        exists) [ -e "$work/$rest" ] || fail "file $rest was not written" ;;
        missing) [ -e "$work/$rest" ] && fail "file $rest exists but should not" ;;
        line)
            T="$rest" awk 'BEGIN { t = ENVIRON["T"]; sub(/ +$/, "", t); f = 1 }
                { s = $0; sub(/ +$/, "", s); if (s == t) { f = 0; exit } }
                END { exit f }' "$source_file" || fail "$source_name has no line '$rest'"
            ;;
        contains)
            T="$rest" awk 'BEGIN { f = 1 } index($0, ENVIRON["T"]) { f = 0; exit } END { exit f }' \
                "$source_file" || fail "$source_name has no line containing '$rest'"
            ;;
        absent)
            T="$rest" awk 'BEGIN { f = 0 } index($0, ENVIRON["T"]) { f = 1; exit } END { exit f }' \
                "$source_file" || fail "$source_name has a line containing '$rest'"
            ;;
        count)
            n="${rest%% *}"
            text="${rest#* }"
            got=$(T="$text" awk 'index($0, ENVIRON["T"]) { c++ } END { print c + 0 }' "$source_file")
            [ "$got" = "$n" ] || fail "$source_name has $got lines containing '$text', expected $n"
            ;;
        number)
            tol="${rest##* }"
            tmp="${rest% *}"
            value="${tmp##* }"
            regex="${tmp% *}"
            found=""
            while IFS= read -r ol || [ -n "$ol" ]; do
                if [[ $ol =~ $regex ]]; then
                    found="${BASH_REMATCH[1]}"
                    break
                fi
            done <"$source_file"
            if [ -z "$found" ]; then
                fail "$source_name has no line matching '$regex'"
            else
                awk -v g="$found" -v e="$value" -v t="$tol" 'BEGIN {
                        d = g - e; if (d < 0) d = -d
                        m = e; if (m < 0) m = -m
                        if (m == 0) m = 1
                        exit !(d <= t * m) }' ||
                    fail "$source_name: '$regex' gives $found, expected $value within $tol"
            fi
            ;;
        *) fail "unknown directive: $l" ;;
    esac
done <"$expect"

if [ ${#failures[@]} -eq 0 ]; then
    echo "deck $name: passed"
    exit 0
fi

echo "deck $name: FAILED"
for f in "${failures[@]}"; do echo "  - $f"; done
echo "---- printed output (first 80 lines) ----"
head -n 80 "$output_text"
echo "---- terminal (first 40 lines) ----"
head -n 40 "$terminal_text"
exit 1
