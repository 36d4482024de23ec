#!/usr/bin/env bash
# What ombrix-cli prints and writes for a set of transfer texts, as one line per
# output (its SHA-256 and exit code), so that two builds can be compared:
#
#   tools/check-identical-output.sh OLD_CLI old.sums
#   tools/check-identical-output.sh NEW_CLI new.sums
#   diff old.sums new.sums          # no output: byte for byte the same
#
# The inputs: the demo data file, the transfer seeds of the fuzzer, a generated
# transfer of large datasets (tools/make-big-transfer.py), one of many small ones
# (tools/make-small-transfer.py), and the blank- and comma-separated texts that
# the first CLI given exports from some of them (kept in the work folder, so
# that every later run reads the same texts). Each is read with `info`,
# `info --json --values` and exported with both list separators, both decimal
# marks, as CSV and as plain text, under the C and a German locale.
#
# Environment: OMBRIX_CHECK_DIR the work folder (default /tmp/ombrix-identical),
# OMBRIX_CHECK_LINES the line count of the large transfer (default 1000000).
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 CLI SUMS_FILE" >&2; exit 2; }
cli=$(realpath "$1")
sums=$2
here=$(cd "$(dirname "$0")/.." && pwd)
work=${OMBRIX_CHECK_DIR:-/tmp/ombrix-identical}
lines=${OMBRIX_CHECK_LINES:-1000000}
inputs=$work/inputs
mkdir -p "$inputs"
settings=$work/settings.ini
: >"$settings"
export OMBRIX_SETTINGS=$settings OMBRIX_HOME=$here/data

[ -f "$inputs/big.csv" ] || python3 "$here/tools/make-big-transfer.py" "$inputs/big.csv" --lines "$lines"
[ -f "$inputs/small.csv" ] || python3 "$here/tools/make-small-transfer.py" "$inputs/small.csv"
cp -f "$here/data/DemoDat.dat" "$inputs/demo.dat"
for seed in "$here"/fuzz/corpus/transfer/*; do
    cp -f "$seed" "$inputs/seed_$(basename "$seed")"
done
# Plain and comma-separated texts as this program writes them, made once.
for source in demo.dat small.csv; do
    stem=${source%.*}
    if [ ! -f "$inputs/${stem}_plain.txt" ] && [ ! -f "$inputs/${stem}_plain_0.txt" ]; then
        LC_ALL=C "$cli" export "$inputs/$source" -o "$inputs/${stem}_plain.txt" 2>/dev/null
        LC_ALL=C "$cli" export "$inputs/$source" -o "$inputs/${stem}_comma.csv" \
            --list-sep , --decimal . 2>/dev/null
    fi
done

out=$work/out
: >"$sums"
note() { # name exit-code files...
    local name=$1 code=$2
    shift 2
    local digest
    digest=$(cat "$@" 2>/dev/null | sha256sum | cut -d' ' -f1)
    echo "$name exit=$code $digest" >>"$sums"
}
for input in "$inputs"/*; do
    base=$(basename "$input")
    case $base in *_[1-9]*.*) continue ;; esac # later parts written by an export
    for locale in C de_DE.UTF-8; do
        tag="$base $locale"
        code=0
        LC_ALL=$locale "$cli" info "$input" >"$work/stdout" 2>"$work/stderr" || code=$?
        note "$tag info" $code "$work/stdout" "$work/stderr"
        code=0
        LC_ALL=$locale "$cli" info --json --values "$input" >"$work/stdout" 2>"$work/stderr" || code=$?
        note "$tag json" $code "$work/stdout" "$work/stderr"
        for variant in "csv" "csv --list-sep ; --decimal ." "csv --list-sep ; --decimal ," \
            "csv --list-sep , --decimal ." "txt" "txt --decimal , --date dd.mm.yyyy --time hh:nn"; do
            read -r ext options <<<"$variant"
            rm -rf "$out" && mkdir -p "$out"
            code=0
            # shellcheck disable=SC2086
            LC_ALL=$locale "$cli" export "$input" -o "$out/export.$ext" $options \
                >"$work/stdout" 2>"$work/stderr" || code=$?
            sed -i "s|$out/||" "$work/stderr"
            note "$tag export $variant" $code "$work/stdout" "$work/stderr" \
                $(find "$out" -type f | sort)
        done
    done
done
echo "$(wc -l <"$sums") outputs summed into $sums"
