#!/usr/bin/env bash
# Installs the Debian packages the builds and the tests need, when missing.
# Safe to run again: packages already installed are left alone.
#
#   scripts/install-deps.sh [--i386] [--sanitize] [--fuzz] [--all]
#
# Without options: the x86-64 build (kelvora). --i386 adds what the i386
# build (kelvora32) needs beside it: the i386 architecture, g++-multilib and
# the i386 runtime and development libraries that can stand beside their
# x86-64 versions (METIS and SPOOLES development packages cannot; the build
# links libmetis.so.5 and takes SPOOLES's static library from the i386
# package unpacked into its build directory, see scripts/build-lib.sh).
# --sanitize adds the sanitizer runtimes, --fuzz clang with libFuzzer.
set -euo pipefail

want_i386=0
packages=(g++ cmake ninja-build libopenblas-dev liblapack-dev libmetis-dev
          libspooles-dev libgtest-dev libbenchmark-dev)
for arg in "$@"; do
    case "$arg" in
        --i386) want_i386=1 ;;
        --sanitize) packages+=(libasan8 libubsan1) ;;
        --fuzz) packages+=(clang-14 libclang-rt-14-dev libomp-14-dev) ;;
        --all) want_i386=1; packages+=(libasan8 libubsan1 clang-14 libclang-rt-14-dev libomp-14-dev) ;;
        *) echo "install-deps: unknown option $arg" >&2; exit 2 ;;
    esac
done
if [ "$want_i386" -eq 1 ]; then
    packages+=(g++-multilib libopenblas-dev:i386 liblapack-dev:i386 libgtest-dev:i386
               libbenchmark-dev:i386 libgomp1:i386 libmetis5:i386)
fi

# Root, or sudo; without either only a machine that has everything passes.
sudo_cmd=()
can_install=1
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
        sudo_cmd=(sudo)
    else
        can_install=0
    fi
fi

if [ "$want_i386" -eq 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    if [ "$can_install" -eq 0 ]; then
        echo "install-deps: the i386 architecture must be added and this is not root (no sudo)" >&2
        exit 1
    fi
    echo "install-deps: adding the i386 architecture"
    "${sudo_cmd[@]}" dpkg --add-architecture i386
fi

# A name without an architecture means the native one: with the i386
# instance installed beside it, a bare name is ambiguous to dpkg, so the
# query lists every instance and the native (or only) one must be there.
native="$(dpkg --print-architecture)"
installed() {
    dpkg-query -W -f='${binary:Package} ${db:Status-Status}\n' "$1" 2>/dev/null |
        grep -qxF -e "$1 installed" -e "$1:$native installed"
}
missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "install-deps: all packages present"
    exit 0
fi
if [ "$can_install" -eq 0 ]; then
    echo "install-deps: missing ${missing[*]} and not root (no sudo)" >&2
    exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
