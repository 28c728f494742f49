#!/usr/bin/python3
"""Renders the game's sounds and music into assets/resources/, and prints the loudness and peak of each file.

    tools/sounds/make_sounds.py [part of a path, such as "Moving/" or "Click"]

The Ogg files are committed, so only whoever changes a sound needs these Debian packages:
python3-scipy, sox, fluidsynth and fluid-soundfont-gm.
"""

import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

import numpy as np
from scipy import ndimage

import effects
import midi
import synth
from scores import SCORES

RESOURCES = Path(__file__).resolve().parents[2] / "assets" / "resources"
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RAW_FORMAT = ["-t", "f32", "-r", str(synth.RATE)]

# Levels are in dB below full scale. The ceiling leaves room for the encoder's overshoot.
CEILING = -3
SILENCE = -60
INTERFACE_LOUDNESS, MOVING_LOUDNESS, ATTACKING_LOUDNESS, WEATHER_LOUDNESS, MUSIC_LOUDNESS = -21, -20, -16, -27, -18
# Heard all the time, so kept in the background.
QUIETER = {"Sounds/UI/Click": -30, "Sounds/UI/Option select store": -28}


def gain(decibels):
    return 10 ** (decibels / 20)


def loudness(sound):
    """The level of the loudest fifth of a second, with the deep bass discounted as the ear does."""
    window = synth.RATE // 5
    power = np.pad(synth.highpass(sound.T, 120, 1) ** 2, [(0, 0)] * (sound.ndim - 1) + [(window, window)])
    return 10 * np.log10(ndimage.uniform_filter1d(np.atleast_2d(power).mean(axis=0), window).max())


def at_loudness(sound, target):
    """A very short sound reaches the ceiling first, and stays a little quieter."""
    return sound * min(gain(target - loudness(sound)), gain(CEILING) / np.abs(sound).max())


def trimmed(sound):
    audible = np.flatnonzero(np.abs(synth.peak(sound)) > gain(SILENCE))
    return synth.fade(synth.highpass(sound[: audible[-1]], 30), 0.0003, 0.01)


def render_score(score):
    with tempfile.TemporaryDirectory() as folder:
        notes, samples = Path(folder, "score.mid"), Path(folder, "score.raw")
        notes.write_bytes(midi.encode(score))
        hall = ["-o", "synth.reverb.room-size=0.75", "-o", "synth.reverb.level=0.7", "-C0"]
        output = ["-r", str(synth.RATE), "-T", "raw", "-O", "float", "-F", samples]
        subprocess.run(["fluidsynth", "-niq", *hall, *output, SOUND_FONT, notes], check=True)
        stereo = np.fromfile(samples, np.float32).reshape(-1, 2)
    return np.column_stack([synth.fade(channel, 0.05, 2) for channel in stereo.T])


def write(name, sound):
    path = RESOURCES / f"{name}.ogg"
    path.parent.mkdir(parents=True, exist_ok=True)
    raw = [*RAW_FORMAT, "-c", str(sound.ndim), "-"]
    encode = ["sox", "-R", *raw, "-C", "2", "--comment", "", path]
    subprocess.run(encode, input=sound.astype(np.float32).tobytes(), check=True)
    decoded = subprocess.run(["sox", path, *raw], capture_output=True, check=True).stdout
    heard = np.frombuffer(decoded, np.float32).reshape(-1, *sound.shape[1:])
    top = 20 * np.log10(np.abs(heard).max())
    print(f"{name:36} {len(heard) / synth.RATE:6.1f} s   loudness {loudness(heard):5.1f} dB   peak {top:5.1f} dB")


def catalogue():
    """Yields (resource path, recipe, finishing step, loudness)."""
    for folder, recipes, finish, target in (
        ("Sounds/UI", effects.INTERFACE, trimmed, INTERFACE_LOUDNESS),
        ("Sounds/Moving", effects.MOVING, trimmed, MOVING_LOUDNESS),
        ("Sounds/Attacking", effects.ATTACKING, trimmed, ATTACKING_LOUDNESS),
        ("Sounds/Weather", effects.WEATHER, synth.peak, WEATHER_LOUDNESS),
        ("Music", SCORES, render_score, MUSIC_LOUDNESS),
    ):
        for name, recipe in recipes.items():
            yield f"{folder}/{name}", recipe, finish, target


def main(wanted=""):
    for name, recipe, finish, target in catalogue():
        if wanted in name:
            # Seeded by name, so that changing one recipe leaves the other files as they are.
            synth.reseed(zlib.crc32(name.encode()))
            write(name, at_loudness(finish(recipe()), QUIETER.get(name, target)))


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:2]))
