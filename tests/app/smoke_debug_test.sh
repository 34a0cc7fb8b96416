#!/usr/bin/env bash
# The built-in smoke run of a developer start (--debug): the program tests itself in a fresh folder under the display
# of the test run. It is started in a session of its own, without a controlling terminal, as a desktop launcher
# starts it. It passes when the program ends with 0, the report's last line is "SMOKE PASS" and no check failed;
# otherwise the report and the session log are printed.
set -u
program="$1"
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: the smoke run needs one."
  exit 77
fi
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
report="$folder/report.txt"
# A hang guard only: a run that stops answering is ended and fails. The guard runs inside the new session, so it
# reaches the program; --wait hands the exit code back.
setsid --wait timeout --kill-after=10 500 "$program" --debug --smoke-test "$report" < /dev/null
code=$?

problems=()
[ "$code" -eq 0 ] || problems+=("exit code $code")
[ -f "$report" ] || problems+=("no report")
if [ -f "$report" ]; then
  [ "$(tail -n 1 "$report")" = "SMOKE PASS" ] || problems+=("last line is not SMOKE PASS")
  ! grep -q '^FAIL' "$report" || problems+=("a check failed")
fi
if [ ${#problems[@]} -eq 0 ]; then
  echo "developer smoke run passed with $(grep -c '^PASS ' "$report") checks"
  exit 0
fi
printf 'developer smoke run failed: %s\n' "${problems[@]}"
echo "---- report"
cat "$report" 2>/dev/null
for log in "$folder"/diagnostics/session-*.log; do
  [ -f "$log" ] || continue
  echo "---- $log"
  cat "$log"
done
exit 1
