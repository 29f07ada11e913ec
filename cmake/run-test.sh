#!/bin/sh
# Runs one test program with its own HOME and XDG folders, removed afterwards, so that settings,
# caches and sockets never leak between tests or onto the machine.
# usage: run-test.sh offscreen|xcb PROGRAM [ARGS...]
platform=$1
shift
tmp=$(mktemp -d "${TMPDIR:-/tmp}/qzortest.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home"
export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_CACHE_HOME="$tmp/cache"
export XDG_STATE_HOME="$tmp/state" XDG_RUNTIME_DIR="$tmp/runtime"
export QZOR_SYSTEM_CONFIG_DIR="$tmp/etc"
export TMPDIR="$tmp/tmp"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" \
         "$XDG_RUNTIME_DIR" "$QZOR_SYSTEM_CONFIG_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS
if [ "$platform" = xcb ]; then
  export QT_QPA_PLATFORM=xcb
  xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
else
  export QT_QPA_PLATFORM=offscreen
  "$@"
fi
