#!/usr/bin/env bash
# Runs a command under a virtual X server of its own. A test that drives real keys through the display's keyboard
# focus then needs no display to itself and runs beside the other window tests instead of after them. The server
# names its display once it accepts clients (-displayfd), so parallel starts never pick the same number. Without
# Xvfb the command runs on the display it was given.
set -u
command -v Xvfb >/dev/null || exec "$@"
dir="$(mktemp -d "${TMPDIR:-/tmp}/orvane-display-XXXXXX")"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$dir/display" >"$dir/server.log" 2>&1 &
server=$!
cleanup() {
  kill -TERM "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
# A hang guard only: the server is normally ready within a second.
for _ in $(seq 1200); do
  [ -s "$dir/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
number="$(head -n 1 "$dir/display" 2>/dev/null)"
if ! [[ "$number" =~ ^[0-9]+$ ]]; then
  echo "The test's own X server did not start:"
  cat "$dir/server.log"
  exit 1
fi
export DISPLAY=":$number"
"$@"
status=$?
exit $status
