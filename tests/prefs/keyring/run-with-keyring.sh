#!/bin/sh
# Runs a test program against a private Secret Service: its own D-Bus session with gnome-keyring,
# unlocked with a throw-away password, in a temporary home. Nothing leaves the machine.
set -eu
tmp=$(mktemp -d /tmp/marovinta-keyring.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache"
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- sh -c 'printf test | gnome-keyring-daemon --unlock --components=secrets >/dev/null && "$@"' sh "$@"
