#!/usr/bin/env bash
# Installs one component of a build into a fresh prefix and uses it there as a
# user of it would:
#   tools/check-install.sh orvdrv BUILD LIBDIR VERSION   the driver library
#   tools/check-install.sh ombrix BUILD ui|noui          the program
# Nothing outside the temporary prefix is touched; the programs run with a home
# folder of their own.
set -euo pipefail
# With pipefail, `cmd | grep -q` fails whenever grep stops reading before cmd
# has written everything (cmd dies of SIGPIPE): grep reads a captured output.

component=$1
build=$(cd "$2" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/ombrix-install-XXXXXX")
prefix=$work/prefix
sim_pid=""

cleanup() {
    if [ -n "$sim_pid" ]; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "check-install: $*" >&2
    exit 1
}

# Runs a command that must succeed; shows its output when it does not.
run() {
    if ! "$@" >"$work/out" 2>&1; then
        cat "$work/out" >&2
        fail "failed: $*"
    fi
}

# The files (and links) below the prefix, one a line, sorted.
installed_files() {
    (cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
}

expect_files() {
    local expected=$1 actual=$2
    if [ "$expected" != "$actual" ]; then
        diff <(echo "$expected") <(echo "$actual") >&2 || true
        fail "the installed files differ from the list above (- expected, + installed)"
    fi
}

check_orvdrv() {
    local libdir=$1 version=$2
    local lib=$prefix/$libdir/liborvdrv.so.$version
    local soname=liborvdrv.so.${version%%.*}

    expect_files "$(LC_ALL=C sort <<EOF
bin/orv-analyser-sim
include/orvdrv.h
$libdir/cmake/Orvdrv/OrvdrvConfig.cmake
$libdir/cmake/Orvdrv/OrvdrvConfigVersion.cmake
$libdir/cmake/Orvdrv/OrvdrvTargets-CONFIG.cmake
$libdir/cmake/Orvdrv/OrvdrvTargets.cmake
$libdir/liborvdrv.so
$libdir/$soname
$libdir/liborvdrv.so.$version
$libdir/pkgconfig/orvdrv.pc
share/man/man1/orv-analyser-sim.1
EOF
)" "$(installed_files | sed 's|OrvdrvTargets-[a-z]*\.cmake|OrvdrvTargets-CONFIG.cmake|')"

    # The soname and its links, and nothing that points back into the build.
    [ "$(readlink "$prefix/$libdir/liborvdrv.so")" = "$soname" ] || fail "liborvdrv.so is no link to $soname"
    [ "$(readlink "$prefix/$libdir/$soname")" = "liborvdrv.so.$version" ] || fail "$soname is no link to the library"
    grep -q "SONAME.*\[$soname\]" <<<"$(readelf -d "$lib")" || fail "the library's soname is not $soname"
    for file in "$lib" "$prefix/bin/orv-analyser-sim"; do
        if grep -Eq 'RPATH|RUNPATH' <<<"$(readelf -d "$file")"; then fail "$file keeps a run path"; fi
    done
    local exported
    exported=$(nm -D --defined-only "$lib" | awk '$2 == "T" { print $3 }' | LC_ALL=C sort | tr '\n' ' ')
    [ "$exported" = "CancelRemote ClearCommBuffer InitRemote LeseComm SendeComm SetBautrate SetTimeout sendCommand " ] ||
        fail "the library exports: $exported"

    # The example host, once through pkg-config as a C user builds it ...
    export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
    [ "$(pkg-config --modversion orvdrv)" = "$version" ] || fail "pkg-config does not find orvdrv $version"
    local example=$source_dir/driver/examples
    # shellcheck disable=SC2046 # the flags are words
    run cc -std=c99 -Wall -Wextra -Wpedantic -Werror "$example/orvdrv-remote.c" \
        $(pkg-config --cflags --libs orvdrv) -Wl,-rpath,"$(pkg-config --variable=libdir orvdrv)" \
        -o "$work/remote-pkg-config"
    # ... and once through the CMake package.
    run cmake -S "$example" -B "$work/example" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_C_FLAGS=-Werror
    grep -q "^Orvdrv_DIR:PATH=$prefix/" "$work/example/CMakeCache.txt" || fail "find_package found another Orvdrv"
    run cmake --build "$work/example"

    for remote in "$work/remote-pkg-config" "$work/example/orvdrv-remote"; do
        grep -q "liborvdrv.so.* => $prefix/" <<<"$(ldd "$remote")" ||
            fail "$remote does not load the installed library"
        run "$remote" --help
    done
    run "$prefix/bin/orv-analyser-sim" --help
    grep -q -- "--fail LINE=CODE" "$work/out" || fail "orv-analyser-sim --help shows no options"

    # Both talk to the installed scripted analyser.
    "$prefix/bin/orv-analyser-sim" --remote --fail 'C140*=103' >"$work/sim.out" 2>"$work/sim.err" &
    sim_pid=$!
    local port="" tries=0
    while [ -z "$port" ] && [ $tries -lt 50 ]; do
        port=$(head -n 1 "$work/sim.out")
        [ -n "$port" ] || sleep 0.1
        tries=$((tries + 1))
    done
    [ -n "$port" ] || fail "orv-analyser-sim named no port"
    run "$work/remote-pkg-config" "$port"
    [ "$(cat "$work/out")" = 'REMOTE? -> 0 "REMOTE 1"' ] || fail "unexpected answer: $(cat "$work/out")"
    if "$work/example/orvdrv-remote" "$port" 140 3 >"$work/out" 2>&1; then fail "an analyser error counted as success"; fi
    [ "$(cat "$work/out")" = 'C140 3 -> 103 "FAILED: arg out of range"' ] || fail "unexpected answer: $(cat "$work/out")"
    kill "$sim_pid"
    wait "$sim_pid" || fail "orv-analyser-sim did not end cleanly"
    sim_pid=""
}

check_ombrix() {
    local ui=$1
    local data="share/ombrix/DemoDat.dat
share/ombrix/Demo_station.pcx
share/ombrix/Demo_strom.txt
share/ombrix/Ombrix_HELP.HLP
share/ombrix/OrvConf.dat
share/ombrix/Standard.dat"
    local expected="bin/ombrix-cli
$data"
    if [ "$ui" = ui ]; then
        expected="$expected
bin/ombrix
libexec/ombrix/ombrix-cli-views
share/applications/ombrix.desktop
share/icons/hicolor/scalable/apps/ombrix.svg"
    fi
    expect_files "$(LC_ALL=C sort <<<"$expected")" "$(installed_files)"
    for program in "$prefix"/bin/* "$prefix"/libexec/ombrix/*; do
        runpath=$(readelf -d "$program" | grep -E 'RPATH|RUNPATH' || true)
        if [[ "$runpath" == *"$build"* ]]; then
            fail "$program looks for libraries in the build tree"
        fi
    done

    # A user of the installed program, with a home of their own.
    local home=$work/home
    local user=$home/.local/share/Ombrix
    local demo=$prefix/share/ombrix/DemoDat.dat
    mkdir -p "$home"
    cli() {
        env -u OMBRIX_HOME -u XDG_DATA_HOME HOME="$home" OMBRIX_SETTINGS="$work/settings.ini" \
            QT_QPA_PLATFORM=offscreen "$prefix/bin/ombrix-cli" "$@"
    }

    run cli setups
    grep -q "FST broadband" "$work/out" || fail "the shipped user setups were not read"
    run cli info "$demo"
    run cli remote --mode FST --ticks 2 --fast
    grep -q "T$" "$work/out" || fail "no live values from the shipped demo data: $(cat "$work/out")"
    # The view settings are saved at the end of a run; nothing shipped is copied.
    local kept
    kept=$(ls -A "$user" 2>/dev/null | grep -vx 'OrvView.dat' || true)
    [ -z "$kept" ] || fail "the program copied files into the user's folder: $kept"

    # A user whose folder an earlier version filled with copies of the shipped
    # files, one of them changed since: the own setups stay in force, the other
    # files come from the install.
    mkdir -p "$user"
    sed 's/^FST broadband 5Hz..2KHz/My own broadband setup/' "$prefix/share/ombrix/OrvConf.dat" >"$user/OrvConf.dat"
    printf 'an older demo file\r\n' >"$user/DemoDat.dat"
    printf 'an older standards file\r\n' >"$user/Standard.dat"
    run cli setups
    grep -q "My own broadband setup" "$work/out" || fail "the user's own setups were not read"
    run cli remote --mode FST --ticks 2 --fast
    # The simulated analyser plays the shipped demo data; the old copy has no live values.
    if grep -q "no value yet" "$work/out"; then fail "the old demo file was read"; fi

    if [ "$ui" = ui ]; then
        run cli info "$demo"
        local mem
        mem=$(cli info --json "$demo" | grep -o '"mem": *[0-9]*' | head -n 1 | grep -o '[0-9]*$')
        [ -n "$mem" ] || fail "no dataset found in the demo file"
        run cli render "$demo" --mem "$mem" --view value -o "$work/value.png"
        [ -s "$work/value.png" ] || fail "render drew nothing"
        # The window program itself runs until it is closed: its libraries must all be found,
        # none of them in the build tree.
        if grep -q "not found" <<<"$(ldd "$prefix/bin/ombrix")"; then fail "ombrix misses libraries"; fi
    fi
    [ "$(ls -A "$user" | LC_ALL=C sort | tr '\n' ' ')" = "DemoDat.dat OrvConf.dat OrvView.dat Standard.dat " ] ||
        fail "the user's folder holds other files: $(ls -A "$user")"
    grep -q "My own broadband setup" "$user/OrvConf.dat" || fail "the user's own setups were replaced"
}

run cmake --install "$build" --component "$component" --prefix "$prefix"
case $component in
orvdrv) check_orvdrv "$3" "$4" ;;
ombrix) check_ombrix "$3" ;;
*) fail "unknown component $component" ;;
esac
echo "check-install: $component installs and works from $prefix"
