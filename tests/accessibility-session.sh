#!/bin/sh
# Runs a widget test where Qt's accessibility is live, as under a screen reader: a private session
# bus with the accessibility bus started on it, an X server of its own, and Qt's bridge to that
# bus switched on. Qt sends no accessibility event on the offscreen platform.
# Usage: tests/accessibility-session.sh PROGRAM [ARGS...]
set -eu
if [ -z "${VARN_ACCESSIBILITY_SESSION:-}" ]; then
    exec env VARN_ACCESSIBILITY_SESSION=1 dbus-run-session -- "$0" "$@" 2>&1
fi
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null
exec env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
