#!/usr/bin/env bash
# The built-in smoke run of an ordinary start: the program tests itself in a fresh folder under the display of the
# test run. It passes when the program ends with 0, the report's last line is "SMOKE PASS", the report holds the
# expected number of check lines and none failed; otherwise the report and the session log are printed.
set -u
program="$1"
expected_checks="$2"
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: the smoke run needs one."
  exit 77
fi
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
report="$folder/report.txt"
# A hang guard only: a run that stops answering is ended and fails.
timeout --kill-after=10 240 "$program" --smoke-test "$report"
code=$?

problems=()
[ "$code" -eq 0 ] || problems+=("exit code $code")
[ -f "$report" ] || problems+=("no report")
if [ -f "$report" ]; then
  [ "$(tail -n 1 "$report")" = "SMOKE PASS" ] || problems+=("last line is not SMOKE PASS")
  checks="$(grep -c -E '^(PASS|FAIL) ' "$report")"
  [ "$checks" -eq "$expected_checks" ] || problems+=("$checks check lines instead of $expected_checks")
  ! grep -q '^FAIL' "$report" || problems+=("a check failed")
fi
if [ ${#problems[@]} -eq 0 ]; then
  echo "smoke run passed with $expected_checks checks"
  exit 0
fi
printf 'smoke run failed: %s\n' "${problems[@]}"
echo "---- report"
cat "$report" 2>/dev/null
for log in "$folder"/diagnostics/session-*.log; do
  [ -f "$log" ] || continue
  echo "---- $log"
  cat "$log"
done
exit 1
