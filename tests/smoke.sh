#!/usr/bin/env bash
# Starts a program on the given Qt platform and passes when it is still
# running (showing its windows) after two seconds.
program="$1"
platform="$2"
if [ "$platform" = xcb ] && [ -z "${DISPLAY:-}" ]; then exit 77; fi
QT_QPA_PLATFORM="$platform" timeout 2 "$program"
rc=$?
[ "$rc" -eq 124 ] && exit 0
echo "$program ended early with status $rc" >&2
exit 1
