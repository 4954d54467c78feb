#!/usr/bin/python3
"""Synthesise the time-up chime: content/Zikan.wav.

A school-bell tune of two four-note phrases, each note a struck bell built
from a handful of slightly inharmonic partials that die away exponentially.
Everything is computed from fixed numbers, so running this twice writes the
same bytes.
"""

import pathlib
import wave

import numpy as np

RATE = 22050
PEAK_DBFS = -3.0
OUT = pathlib.Path(__file__).resolve().parent.parent / "content" / "Zikan.wav"

# (frequency in Hz, onset in seconds). E major, bell register.
E5, F5s, G5s, B4 = 659.26, 739.99, 830.61, 493.88
STEP = 0.42     # time between strikes within a phrase
GAP = 0.30      # extra pause between the two phrases
PHRASE_A = [G5s, E5, F5s, B4]
PHRASE_B = [B4, F5s, G5s, E5]

# (ratio to the struck pitch, relative amplitude, decay time constant in s).
# Ratios a little off the harmonic series give the metallic colour; the
# upper partials die faster, so each strike starts bright and settles to a hum.
PARTIALS = [
    (0.50, 0.22, 1.60),
    (1.00, 1.00, 1.10),
    (1.003, 0.35, 1.05),   # near-unison twin: the slow beat of a real bell
    (1.19, 0.28, 0.70),
    (1.50, 0.18, 0.55),
    (2.01, 0.30, 0.45),
    (2.74, 0.12, 0.25),
    (4.07, 0.07, 0.12),
]
ATTACK = 0.006  # long enough to avoid a click, short enough to sound struck
TAIL = 1.6      # ring-out after the last strike
FADE = 0.6      # final fade so the file never ends mid-wave


def strike(freq, length):
    t = np.arange(int(length * RATE)) / RATE
    tone = np.zeros_like(t)
    for ratio, amp, tau in PARTIALS:
        f = freq * ratio
        if f >= RATE / 2:
            continue
        tone += amp * np.exp(-t / tau) * np.sin(2 * np.pi * f * t)
    # raised-cosine onset
    n_att = int(ATTACK * RATE)
    tone[:n_att] *= 0.5 - 0.5 * np.cos(np.pi * np.arange(n_att) / n_att)
    return tone


def build():
    onsets = []
    t = 0.05
    for f in PHRASE_A:
        onsets.append((f, t))
        t += STEP
    t += GAP
    for f in PHRASE_B:
        onsets.append((f, t))
        t += STEP
    total = onsets[-1][1] + TAIL
    signal = np.zeros(int(total * RATE))
    for f, start in onsets:
        i = int(round(start * RATE))
        note = strike(f, total - start)[: len(signal) - i]
        signal[i : i + len(note)] += note
    n_fade = int(FADE * RATE)
    signal[-n_fade:] *= 0.5 + 0.5 * np.cos(np.pi * np.arange(n_fade) / n_fade)
    signal *= 10 ** (PEAK_DBFS / 20) / np.max(np.abs(signal))
    return np.round(signal * 32767).astype("<i2")


def main():
    pcm = build()
    OUT.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    print(f"{OUT}: {len(pcm) / RATE:.2f} s, {OUT.stat().st_size} bytes")


if __name__ == "__main__":
    main()
