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
    --sanitize)
      # No benchmark runs here: their sanitized build would only cost time.
      build=build/sanitize; cmake_opts+=(-DMRT_SANITIZE=ON -DMRT_BUILD_BENCH=OFF); shift
      export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
      # The web engine's own sized deletes trip this check inside the library.
      export ASAN_OPTIONS="new_delete_type_mismatch=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}" ;;
    *) ctest_args+=("$1"); shift ;;
  esac
done

tools/install-deps.sh
# A first build writes several gigabytes: say so before it starts rather than fail halfway on a full disk.
if [[ ! -f "$build/build.ninja" ]]; then
  need_mb=$([[ "$build" == build/sanitize ]] && echo 9000 || echo 5500)
  mkdir -p build
  free_mb=$(df -Pm build | awk 'NR == 2 { print $4 }')
  if ((free_mb < need_mb)); then
    echo "test.sh: building $build needs about $((need_mb / 1000)) GB free in $PWD/build, the disk has $free_mb MB free" >&2
    exit 1
  fi
fi
cmake -S . -B "$build" -G Ninja "${cmake_opts[@]}" >/dev/null
# moc learns of new Q_OBJECT headers only when its step runs again: make it run every time (it is quick).
find "$build" -path '*_autogen/timestamp' -delete
cmake --build "$build"

source tools/mariadb-test-server.sh
# The tests labelled "webview" render web content or need the window system: they draw on a private X
# server.
xvfb_pid=""
wm_pid=""
runtime_dir=""
stop_servers() {
  mrt_mariadb_stop
  if [[ -n "$runtime_dir" ]]; then rm -rf "$runtime_dir"; fi
  if [[ -n "$wm_pid" ]]; then kill "$wm_pid" 2>/dev/null || true; wait "$wm_pid" 2>/dev/null || true; fi
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
}
trap stop_servers EXIT
mrt_mariadb_start
# The server takes the first free display itself, so that two runs at once never share one.
display_file=$(mktemp /tmp/marovinta-display.XXXXXX)
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
# A loaded machine may take long to start it: wait as long as it runs, up to the limit of one test (300 s).
for _ in $(seq 3000); do
  [[ -s "$display_file" ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if [[ -s "$display_file" ]]; then
  export MRT_XVFB_DISPLAY=":$(tr -d "[:space:]" <"$display_file")"
else
  kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
fi
rm -f "$display_file"
# A window manager on it, as on a desktop: it places, stacks and sizes the windows.
if [[ -n "${MRT_XVFB_DISPLAY:-}" ]]; then
  DISPLAY="$MRT_XVFB_DISPLAY" openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 3000); do
    DISPLAY="$MRT_XVFB_DISPLAY" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
fi

export QT_QPA_PLATFORM=offscreen
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  runtime_dir=$(mktemp -d /tmp/marovinta-xdg.XXXXXX)
  export XDG_RUNTIME_DIR=$runtime_dir
fi
# Twice as many cases as cores: many wait on a window system, a screen reader or a server more than they
# compute, and the suite holds with every core busy at that count.
jobs=$(( $(nproc) * 2 ))
status=0
ctest --test-dir "$build" --output-on-failure --timeout 300 -j "$jobs" "${ctest_args[@]}" || status=$?
failed_log="$build/Testing/Temporary/LastTestsFailed.log"
if ((status != 0)) && [[ -s "$failed_log" ]] && (($(wc -l <"$failed_log") <= 20)); then
  # A few failed cases once more, alone, with what they print last: a long log's end shows why they failed,
  # and whether they fail again without the others beside them. The run fails either way.
  echo
  echo "test.sh: the failed cases once more, alone:"
  ctest --test-dir "$build" --rerun-failed --output-on-failure --timeout 300 -j 1 || true
fi
exit "$status"
