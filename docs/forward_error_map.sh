#!/usr/bin/env bash
# Makes docs/forward_error_map.png, the forward error map of
# docs/accuracy.md: builds the data program with the test preset, runs it
# and plots its data with gnuplot (Debian: apt-get install gnuplot-nox).
# Documentation only: neither the program nor the tests need gnuplot.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset test >/dev/null
cmake --build --preset test --target forward_error_map
build/test/tests/forward_error_map >build/test/forward_error_map.dat
gnuplot -e "data='build/test/forward_error_map.dat'" \
        -e "out='docs/forward_error_map.png'" docs/forward_error_map.gp
echo "wrote docs/forward_error_map.png"
