#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Exits non-zero on any failure.
#   ./test.sh               all tests
#   ./test.sh --sanitize    the same, built with AddressSanitizer and UBSan
#   ./test.sh -R regex      only the tests whose name matches (passed to ctest)
set -euo pipefail
cd "$(dirname "$0")"

build=build/test
cmake_opts=(-DCMAKE_BUILD_TYPE=Debug -DMRT_BUILD_TESTS=ON -DMRT_BUILD_BENCH=ON)
ctest_args=()
while (($#)); do
  case "$1" in
    --sanitize) build=build/sanitize; cmake_opts+=(-DMRT_SANITIZE=ON); shift ;;
    *) ctest_args+=("$1"); shift ;;
  esac
done

tools/install-deps.sh
cmake -S . -B "$build" -G Ninja "${cmake_opts[@]}" >/dev/null
# moc learns of new Q_OBJECT headers only when its step runs again: make it run every time (it is quick).
find "$build" -path '*_autogen/timestamp' -delete
cmake --build "$build"

source tools/mariadb-test-server.sh
trap mrt_mariadb_stop EXIT
mrt_mariadb_start

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/marovinta-xdg.XXXXXX)}
jobs=$(nproc)
ctest --test-dir "$build" --output-on-failure --timeout 300 -j "$jobs" "${ctest_args[@]}"
