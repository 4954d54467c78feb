#!/bin/bash
# Hears the time-up chime: a private PulseAudio server with a null sink, a recording of the
# sink's monitor while one countdown runs out, and a check that the recording is not silence.
# Usage: chime_heard.sh CHIME_TIMEUP_BINARY PROGRAM_FOLDER
set -euo pipefail
binary=$1
folder=$2

work=$(mktemp -d)
pa_pid=""
rec_pid=""
cleanup() {
    [ -n "$rec_pid" ] && kill "$rec_pid" 2>/dev/null || true
    [ -n "$pa_pid" ] && kill "$pa_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work HOME=$work
export PULSE_SERVER=unix:$work/native
unset DISPLAY
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disallow-exit \
    --load="module-null-sink sink_name=varn_test_sink" \
    --load="module-native-protocol-unix socket=$work/native auth-anonymous=1" \
    --log-target=file:"$work/pulse.log" &
pa_pid=$!
for _ in $(seq 50); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
pactl set-default-sink varn_test_sink

parec -d varn_test_sink.monitor --file-format=wav --format=s16le --rate=22050 --channels=1 \
    "$work/heard.wav" &
rec_pid=$!
sleep 0.5

QT_QPA_PLATFORM=offscreen "$binary" "$folder" 6

kill -INT "$rec_pid"
wait "$rec_pid" 2>/dev/null || true
rec_pid=""

# The chime is a few seconds of bell tones; silence has an RMS of 0.
stats=$(sox "$work/heard.wav" -n stat 2>&1)
echo "$stats" | grep -E 'Length|RMS +amplitude|Maximum amplitude'
rms=$(echo "$stats" | awk '/RMS +amplitude/ {print $3}')
length=$(echo "$stats" | awk '/Length \(seconds\)/ {print $3}')
loud=$(sox "$work/heard.wav" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}')
awk -v rms="$rms" -v peak="$loud" -v len="$length" 'BEGIN {
    if (len < 3) { print "recording too short: " len " s"; exit 1 }
    if (rms < 0.01 || peak < 0.2) { print "no chime heard (RMS " rms ", peak " peak ")"; exit 1 }
    print "chime heard"
}'
