#!/usr/bin/env bash
# Makes pictures of the program as a user sees it, for a look at layouts
# without a display: every dialog of the core, link and export subsystems on
# its own, and the running program with the demo data (mode dialog, load
# wizard, the main window with each kind of dataset and each view page,
# REMOTE and its configuration page in every mode, export, import and
# background picture dialogs, print options, preview and help, and every view
# of every demo dataset after a tab click and after a resize). Writes PNG
# files into the output folder (default: <build dir>/shots); the program that
# takes them is ui_shots (tests/ui/shots), which ctest does not run.
#   tools/screenshots.sh [build dir] [output folder] [GoogleTest options]
# Only some of them, e.g. the dialogs:
#   tools/screenshots.sh build /tmp/shots --gtest_filter='DialogShots.*'
# Under a virtual X display the pictures use the desktop style instead:
#   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x900x24" tools/screenshots.sh
set -euo pipefail
build=${1:-build}
out=${2:-$build/shots}
shift $(($# < 2 ? $# : 2))
cmake --build "$build" --target ui_shots
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/tests/ui/ui_shots" "$out" "$@"
echo "Pictures in $out"
