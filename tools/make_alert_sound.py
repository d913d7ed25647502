#!/usr/bin/env python3
"""Writes the countdown's alert sound: two short sine beeps (880 Hz), 16-bit mono at 22,050 Hz, with soft
edges so that they do not click. Run it again to remake src/task/qml/sounds/countdown_alert.wav."""

import math
import struct
import sys
import wave

RATE = 22050
FREQUENCY = 880.0
BEEP_SECONDS = 0.16
GAP_SECONDS = 0.08
EDGE_SECONDS = 0.01
VOLUME = 0.5


def beep():
    n = int(RATE * BEEP_SECONDS)
    edge = int(RATE * EDGE_SECONDS)
    for i in range(n):
        envelope = min(1.0, i / edge, (n - 1 - i) / edge)
        yield VOLUME * envelope * math.sin(2 * math.pi * FREQUENCY * i / RATE)


def samples():
    yield from beep()
    yield from (0.0 for _ in range(int(RATE * GAP_SECONDS)))
    yield from beep()


def main(path):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(s * 32767)) for s in samples()))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "src/task/qml/sounds/countdown_alert.wav")
