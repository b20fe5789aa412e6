#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts Marovinta.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMRT_BUILD_TESTS=OFF >/dev/null
# moc learns of new Q_OBJECT headers only when its step runs again: make it run every time (it is quick).
find build/release -path '*_autogen/timestamp' -delete
cmake --build build/release
exec build/release/bin/marovinta "$@"
