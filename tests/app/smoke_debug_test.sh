#!/usr/bin/env bash
# The built-in smoke run of a developer start (--debug): the program tests itself in a fresh folder under the display
# of the test run. It is started in a session of its own, without a controlling terminal, as a desktop launcher
# starts it. Its screen-reader path talks to a speech-dispatcher of the test's own, whose output module writes each
# text to a file, so the run's live screen-reader check runs here too. It passes when the program ends with 0, the
# report's last line is "SMOKE PASS", no check failed and, with speech-dispatcher installed, the live check was not
# skipped; otherwise the report and the session log are printed.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/file_speech_service.sh"
program="$1"
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: the smoke run needs one."
  exit 77
fi
folder="$(mktemp -d)"
speechd_pid=""
cleanup() {
  if [ -n "$speechd_pid" ] && kill -0 "$speechd_pid" 2>/dev/null; then
    kill -TERM "$speechd_pid" 2>/dev/null
    wait "$speechd_pid" 2>/dev/null
  fi
  rm -rf "$folder"
}
trap cleanup EXIT
report="$folder/report.txt"

live_reader=0
if command -v speech-dispatcher >/dev/null; then
  socket="$folder/speechd.sock"
  start_file_speech_dispatcher "$folder/speech" "$socket" "printf '%s\\\\n' \\'\$DATA\\' >> $folder/spoken.txt"
  # A hang guard only: the service normally answers within a second.
  for _ in $(seq 600); do
    [ -S "$socket" ] && break
    sleep 0.05
  done
  if [ -S "$socket" ]; then
    export SPEECHD_ADDRESS="unix_socket:$socket"
    live_reader=1
  else
    echo "The test's own speech-dispatcher did not start; the run's live screen-reader check will be skipped."
    cat "$folder/speech/speechd.out" 2>/dev/null
  fi
else
  echo "speech-dispatcher is not installed: the run's live screen-reader check is skipped (SKIP line in the report)."
fi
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
  if [ "$live_reader" -eq 1 ] && grep -q '^SKIP live NVDA' "$report"; then
    problems+=("the live screen-reader check was skipped although the test's speech-dispatcher runs")
  fi
fi
if [ ${#problems[@]} -eq 0 ]; then
  echo "developer smoke run passed with $(grep -c '^PASS ' "$report") checks"
  exit 0
fi
printf 'developer smoke run failed: %s\n' "${problems[@]}"
# The failed checks come first: a long report is often cut in the middle where it is shown.
if [ -f "$report" ] && grep -q '^FAIL' "$report"; then
  echo "---- failed checks"
  grep -B 3 -A 3 '^FAIL' "$report"
fi
echo "---- report"
cat "$report" 2>/dev/null
for log in "$folder"/diagnostics/session-*.log; do
  [ -f "$log" ] || continue
  echo "---- $log"
  cat "$log"
done
exit 1
