#!/bin/sh
# Started by WebKitWebDriver in place of the launcher: runs the launcher with
# the driver's arguments and environment, and records its pid and exit code
# in $CORVANTA_TEST_STATE so a test can signal it and see how it ended.
"$CORVANTA_TEST_REAL_BINARY" "$@" &
pid=$!
echo "$pid" > "$CORVANTA_TEST_STATE/pid"
wait "$pid"
rc=$?
echo "$rc" > "$CORVANTA_TEST_STATE/exit"
exit "$rc"
