"""Turns a score into a standard MIDI file."""

import random
import re
import struct

TICKS_PER_BEAT = 480
NOTE_OFF, NOTE_ON, CONTROL, PROGRAM = 0x80, 0x90, 0xB0, 0xC0
PAN, REVERB = 10, 91
CHANNELS = [channel for channel in range(16) if channel != 9]  # the tenth channel plays only drums
PANS = (56, 70, 74, 46, 64, 58, 82, 66, 60)
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11, "#": 1, "b": -1, "": 0}
BEATS_OF_RING_OUT = 4


def _key(name):
    letter, accidental, octave = re.fullmatch(r"([A-G])([#b]?)(\d)", name).groups()
    return 12 * (int(octave) + 1) + SEMITONES[letter] + SEMITONES[accidental]


def _notes(part, beats_per_bar):
    """Yields (start, length, key), in beats."""
    for number, bar in enumerate(part.notes.split("|")):
        beat = 0
        for note in bar.split():
            pitches, length = note.split(":")
            if pitches != "-":
                for pitch in pitches.split("+"):
                    yield number * beats_per_bar + beat, float(length), _key(pitch)
            beat += float(length)
        if beat != beats_per_bar:
            raise ValueError(f"the bar '{bar.strip()}' has {beat} beats")


def _events(score):
    touch = random.Random(0)
    programs = sorted({part.program for section in score.sections for part in section})
    channels = dict(zip(programs, CHANNELS))
    for program, channel in channels.items():
        yield 0, bytes((PROGRAM | channel, program))
        yield 0, bytes((CONTROL | channel, PAN, PANS[channel % len(PANS)]))
        yield 0, bytes((CONTROL | channel, REVERB, 90))
    offset = 0
    for section in score.sections:
        for part in section:
            channel = channels[part.program]
            for start, length, key in _notes(part, score.beats_per_bar):
                yield offset + start + 0.01, bytes((NOTE_ON | channel, key, part.velocity + touch.randint(-4, 4)))
                yield offset + start + length, bytes((NOTE_OFF | channel, key, 0))
        offset += (section[0].notes.count("|") + 1) * score.beats_per_bar
    yield offset + BEATS_OF_RING_OUT, b"\xff\x2f\x00"


def _variable_length(value):
    result = [value & 0x7F]
    while value := value >> 7:
        result.insert(0, value & 0x7F | 0x80)
    return bytes(result)


def encode(score):
    track = b"\x00\xff\x51\x03" + (60_000_000 // score.tempo).to_bytes(3, "big")
    now = 0
    for beat, message in sorted(_events(score), key=lambda event: event[0]):
        tick = round(beat * TICKS_PER_BEAT)
        track += _variable_length(tick - now) + message
        now = tick
    return struct.pack(">4sIHHH4sI", b"MThd", 6, 0, 1, TICKS_PER_BEAT, b"MTrk", len(track)) + track
