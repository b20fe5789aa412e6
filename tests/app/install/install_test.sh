#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: the program, a valid menu entry that starts it, and its icon.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
# A prefix outside the PATH, whose name holds a space: the menu entry must name the program in full.
prefix=$(mktemp -d "/tmp/marovinta install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAILED: $*"; exit 1; }
program="$prefix/bin/marovinta"
entry="$prefix/share/applications/marovinta.desktop"
icon="$prefix/share/icons/hicolor/scalable/apps/marovinta.svg"
[[ -x "$program" ]] || fail "no program at $program"
[[ -f "$entry" ]] || fail "no menu entry at $entry"
[[ -f "$icon" ]] || fail "no icon at $icon"
desktop-file-validate "$entry" || fail "the menu entry is not valid"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
icon_name=$(sed -n 's/^Icon=//p' "$entry")
[[ "$exec_line" == "\"$program\"" ]] || fail "the menu entry runs '$exec_line', not \"$program\""
case ":$PATH:" in *":$prefix/bin:"*) fail "the prefix's bin folder is on the PATH" ;; esac
[[ "$icon_name" == "$(basename "$icon" .svg)" ]] || fail "the menu entry names the icon '$icon_name'"
# The installed program loads as the built one does: every library it needs is found.
if ldd "$program" | grep -q 'not found'; then
  ldd "$program" | grep 'not found'
  fail "the installed program misses libraries"
fi
