#!/usr/bin/env python3
"""Finds a sound of the game's sound pack in what the game played: the raw output of SDL's disk audio driver.

Usage: heard_sound.py <recording> <from byte> <pack folder> <key> [times]
The recording is 16-bit stereo at 22050 frames per second. From the byte offset on, the loudness course (10 ms steps)
of the pack's sound for the key is slid over that of the recording; a place where the two courses correlate closely
and the recording is as loud as a played sound (above the floor) counts as hearing it. Exits 0 when the sound was
heard at least `times` times (default 1) at separate places, and prints what it found either way.
"""
import array
import math
import sys
import wave

STEP = 220  # 10 ms at 22050 Hz
LIKENESS = 0.85


def course(samples):
    out = []
    for start in range(0, len(samples) - STEP + 1, STEP):
        chunk = samples[start:start + STEP]
        out.append(math.sqrt(sum(s * s for s in chunk) / STEP))
    return out


def pack_file(folder, key):
    with open(f"{folder}/pack.txt", encoding="utf-8") as index:
        for line in index:
            line = line.rstrip("\r\n")
            if line and not line.startswith("#") and "|" in line:
                name, file = line.split("|", 1)
                if name == key:
                    return f"{folder}/{file}"
    sys.exit(f"no {key} in the pack")


def main():
    recording, offset, folder, key = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    times = int(sys.argv[5]) if len(sys.argv) > 5 else 1
    with wave.open(pack_file(folder, key)) as sound:
        reference = array.array("h", sound.readframes(sound.getnframes()))
    with open(recording, "rb") as played:
        played.seek(offset - offset % 4)
        stereo = array.array("h", played.read())
    mono = [(stereo[i] + stereo[i + 1]) / 2 for i in range(0, len(stereo) - 1, 2)]
    want = course(reference)
    got = course(mono)
    n = len(want)
    mean_want = sum(want) / n
    dev_want = [w - mean_want for w in want]
    norm_want = math.sqrt(sum(d * d for d in dev_want))
    loud = max(got) if got else 0
    scores = []
    for lag in range(0, len(got) - n + 1):
        window = got[lag:lag + n]
        mean = sum(window) / n
        # Quiet stretches never match: a played sound stands above the floor (30 of 32767) and is at least a
        # fiftieth as loud as the loudest moment heard. A tenth was too much beside a cry: a ball's shake played
        # after a Dizirud's cry is a tenth as loud as the cry, and was missed.
        if mean < max(30.0, 0.02 * loud):
            scores.append(0.0)
            continue
        dev = [g - mean for g in window]
        norm = math.sqrt(sum(d * d for d in dev))
        scores.append(sum(a * b for a, b in zip(dev, dev_want)) / (norm * norm_want) if norm > 0 else 0.0)
    places = []
    for lag in sorted(range(len(scores)), key=lambda i: -scores[i]):
        if scores[lag] < LIKENESS:
            break
        if all(abs(lag - other) >= n for other in places):
            places.append(lag)
    best = max(scores) if scores else 0.0
    print(f"{key}: heard {len(places)} time(s) in {len(mono) / 22050:.1f} s of sound, best likeness {best:.2f}")
    sys.exit(0 if len(places) >= times else 1)


main()
