# Shared by the build scripts (sourced, not run): configures and builds one
# of the program's builds in its own directory.
#
#   x86-64      build       (KELVORA_BUILD_DIR)        the program kelvora
#   i386        build32     (KELVORA_BUILD32_DIR)      the program kelvora32
#   sanitize    build-asan  (KELVORA_ASAN_BUILD_DIR)   kelvora under ASan+UBSan
#
# Each call installs what its build needs (scripts/install-deps.sh).

kelvora_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# build_dir KIND: the build directory of a kind.
build_dir() {
    case "$1" in
        x86-64) echo "${KELVORA_BUILD_DIR:-$kelvora_root/build}" ;;
        i386) echo "${KELVORA_BUILD32_DIR:-$kelvora_root/build32}" ;;
        sanitize) echo "${KELVORA_ASAN_BUILD_DIR:-$kelvora_root/build-asan}" ;;
        *) echo "build-lib: unknown build $1" >&2; return 2 ;;
    esac
}

# program_name KIND: the program file of a kind's build.
program_name() {
    if [ "$1" = i386 ]; then echo kelvora32; else echo kelvora; fi
}

# unpack_spooles_i386 DIR: SPOOLES's i386 static library and headers,
# unpacked from the Debian package into DIR/spooles-i386 (its development
# package cannot be installed beside the x86-64 one).
unpack_spooles_i386() {
    local dir="$1/spooles-i386" tmp
    [ -f "$dir/usr/lib/i386-linux-gnu/libspooles.a" ] && return 0
    tmp="$(mktemp -d)"
    (cd "$tmp" && apt-get download -q libspooles-dev:i386) || { rm -rf "$tmp"; return 1; }
    mkdir -p "$dir"
    dpkg -x "$tmp"/libspooles-dev_*_i386.deb "$dir"
    rm -rf "$tmp"
    echo "build-lib: SPOOLES for i386 unpacked into $dir"
}

# configure_build KIND [cmake options...]: installs, unpacks and configures.
configure_build() {
    local kind="$1" dir
    shift
    dir="$(build_dir "$kind")" || return
    case "$kind" in
        x86-64)
            "$kelvora_root/scripts/install-deps.sh"
            cmake -S "$kelvora_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
            ;;
        i386)
            "$kelvora_root/scripts/install-deps.sh" --i386
            unpack_spooles_i386 "$dir"
            cmake -S "$kelvora_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
                  -DCMAKE_TOOLCHAIN_FILE="$kelvora_root/cmake/i386-linux-gnu.cmake" "$@"
            ;;
        sanitize)
            "$kelvora_root/scripts/install-deps.sh" --sanitize
            cmake -S "$kelvora_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
                  -DKELVORA_SANITIZE=ON -DKELVORA_BENCH=OFF "$@"
            ;;
    esac
}

# build KIND [targets...]: builds the kind's build directory.
build() {
    local kind="$1" dir
    shift
    dir="$(build_dir "$kind")" || return
    if [ $# -eq 0 ]; then
        cmake --build "$dir" --parallel "$(nproc)"
    else
        cmake --build "$dir" --parallel "$(nproc)" --target "$@"
    fi
}
