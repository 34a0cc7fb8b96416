#!/usr/bin/env bash
# A speech-dispatcher of the window tests' own, whose output module runs a shell command for each text instead of
# speaking it (the command sees the text as $DATA). Sourced by the real-input test and tools/first_words.sh.

# start_file_speech_dispatcher WORK SOCKET SYNTH_COMMAND: writes the configuration under WORK, starts the service on
# the unix socket SOCKET in the background and sets speechd_pid; the caller waits for the socket.
start_file_speech_dispatcher() {
  local work="$1" socket="$2" synth="$3"
  mkdir -p "$work/speechd/modules" "$work/home" "$work/speechd-log"
  cat >"$work/speechd/speechd.conf" <<CONF
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
LanguageDefaultModule "en" "file"
LanguageDefaultModule "de" "file"
AudioOutputMethod "libao"
CONF
  cat >"$work/speechd/modules/file.conf" <<CONF
GenericExecuteSynth "$synth"
GenericMaxChunkLength 4000
AddVoice "en" "MALE1" "en"
AddVoice "de" "MALE1" "de"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "de" "de" "utf-8"
CONF
  # The module opens a sound device it never plays to: the null driver of libao keeps it quiet.
  echo "default_driver=null" >"$work/home/.libao"
  HOME="$work/home" speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
    --socket-path "$socket" --config-dir "$work/speechd" --pid-file "$work/speechd.pid" \
    --log-dir "$work/speechd-log" --log-level 2 >"$work/speechd.out" 2>&1 &
  speechd_pid=$!
}
