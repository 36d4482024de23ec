#!/usr/bin/env bash
# The layer check on a copy of the sources: passes as they are, and fails on
# each planted fault with a line that names it.
#   - a dataset header that includes the main form (an include against the order)
#   - a base header that includes a Qt header (a model file reaching Qt through it)
#   - a model file that includes a window header of a lower folder (core/windows)
# Usage: check-layers-test.sh SOURCE_DIR MODEL_SOURCES
set -euo pipefail
source_dir=$1
model_sources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

copy_tree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"
    (cd "$source_dir" && find . -name '*.h' -o -name '*.cpp' -o -path ./tools/layers.txt |
        grep -vE '^\./(build|\.git)' | cpio -pdm --quiet "$work/tree")
    sed "s#^$source_dir/#$work/tree/#" "$model_sources" > "$work/model-sources.txt"
}

check() {
    python3 "$source_dir/tools/check-layers.py" --root "$work/tree" \
        --model-sources "$work/model-sources.txt" > "$work/out.txt" 2>&1
}

expect_failure() {
    local what=$1 pattern=$2
    if check; then
        echo "FAIL: the check passed with $what"
        exit 1
    fi
    if ! grep -qE "$pattern" "$work/out.txt"; then
        echo "FAIL: the check did not name $what; it said:"
        cat "$work/out.txt"
        exit 1
    fi
    echo "ok: $what is refused"
}

copy_tree
if ! check; then
    echo "FAIL: the check refuses the sources as they are:"
    cat "$work/out.txt"
    exit 1
fi
echo "ok: the sources pass"

sed -i '0,/^#include/s//#include "mainwindow\/TOrvMainForm.h"\n#include/' "$work/tree/datasets/OrvDataset.h"
expect_failure "an upward include" '^datasets/OrvDataset.h: includes mainwindow/TOrvMainForm.h'

copy_tree
sed -i '0,/^#include/s//#include <QString>\n#include/' "$work/tree/core/base/DateTime.h"
expect_failure "a Qt header reached through a base header" \
    'datasets/.*reaches the Qt header <QString> .*core/base/DateTime.h'

copy_tree
sed -i '0,/^#include/s//#include "core\/windows\/MessageBoxes.h"\n#include/' "$work/tree/datasets/OrvDataList.cpp"
expect_failure "a window header in a model file" \
    '^datasets/OrvDataList.cpp: reaches the window header core/windows/MessageBoxes.h'

echo "1 passed, 0 failed"
