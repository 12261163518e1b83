#!/bin/sh
# Runs a command on an X server of its own, stopped when the command ends:
#   tools/on_xvfb.sh COMMAND [ARG...]
# The one way our tests, scripts and benchmarks get a display. The command
# sees the server in DISPLAY and again in THALUNE_OWN_DISPLAY, by which tests
# that send input or change server settings tell it from a desktop.
#
# Debian's xvfb-run does the work. With --auto-servernum it takes the lowest
# free number from its start and tries ten at most, then runs the command
# even without a server: runs that all start from one number (ctest -j)
# can exhaust that. Starting each from a number spread by process id keeps
# them apart; --server-num must come first, as xvfb-run reads its options in
# order. -noreset keeps server settings when the last client disconnects.
exec xvfb-run --server-num=$((100 + $$ % 800)) --auto-servernum \
  --server-args="-screen 0 1280x1024x24 -noreset" \
  sh -c 'THALUNE_OWN_DISPLAY="$DISPLAY" exec "$@"' on_xvfb "$@"
