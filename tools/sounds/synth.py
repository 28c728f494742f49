"""Building blocks for sound effects. A sound is a mono array of samples; times are in seconds."""

import numpy as np
from scipy import signal

RATE = 44100
_random = np.random.default_rng(0)


def reseed(seed):
    global _random
    _random = np.random.default_rng(seed)


def between(low, high):
    return _random.uniform(low, high)


def clock(length):
    return np.arange(round(length * RATE)) / RATE


def curve(length, *points):
    """A line through values spread evenly over the length."""
    return np.interp(clock(length), np.linspace(0, length, len(points)), points)


def level(sound):
    """The sound at an RMS of 1, so that the weights of a mix mean what they say."""
    return sound / np.sqrt(np.mean(sound**2))


def peak(sound):
    return sound / np.max(np.abs(sound))


def _filter(sound, kind, corners, order):
    return signal.sosfilt(signal.butter(order, corners, kind, fs=RATE, output="sos"), sound)


def lowpass(sound, corner, order=2):
    return _filter(sound, "lowpass", corner, order)


def highpass(sound, corner, order=2):
    return _filter(sound, "highpass", corner, order)


def bandpass(sound, low, high, order=2):
    return _filter(sound, "bandpass", [low, high], order)


def noise(length, low, high):
    return level(bandpass(_random.standard_normal(len(clock(length))), low, high))


def wander(length, per_second, depth):
    """A gain or pitch factor that drifts smoothly around 1."""
    points = _random.uniform(-1, 1, int(length * per_second) + 3)
    return 1 + depth * lowpass(curve(length, *points), per_second, 1)


def swept_noise(length, centres, octaves):
    """A band of noise whose centre glides through the given frequencies."""
    count = len(clock(length))
    frequencies, times, spectra = signal.stft(_random.standard_normal(count), RATE, nperseg=1024)
    centre = np.interp(times, np.linspace(0, length, len(centres)), np.log2(centres))
    distance = np.log2(frequencies + 1)[:, None] - centre
    return level(signal.istft(spectra * np.exp(-((distance / octaves) ** 2)), RATE)[1][:count])


def cycles(frequency):
    return np.cumsum(frequency) / RATE


def tone(frequency, harmonics=1, slope=1.0):
    """A periodic wave that follows an array of frequencies."""
    phase = 2 * np.pi * cycles(frequency)
    return level(sum(np.sin(n * phase) / n**slope for n in range(1, harmonics + 1)))


def decay(sound, time, attack=0.001):
    t = np.arange(len(sound)) / RATE
    return fade(sound * np.exp(-t / time), attack, t[-1] / 5)


def fade(sound, rise, fall):
    t = np.arange(len(sound)) / RATE
    gain = np.clip(t / rise, 0, 1) * np.clip((t[-1] - t) / fall, 0, 1)
    return sound * np.sin(gain * np.pi / 2) ** 2


def mix(*parts):
    """Adds up (start, weight, sound) parts, each weighted by its peak."""
    placed = [(round(start * RATE), weight * peak(sound)) for start, weight, sound in parts]
    result = np.zeros(max(start + len(sound) for start, sound in placed))
    for start, sound in placed:
        result[start : start + len(sound)] += sound
    return result


def repeat(make, count, gap, jitter=0.05):
    """A run of fresh sounds, no two alike in time or strength."""
    return mix(*[((i + between(0, jitter)) * gap, between(0.7, 1), make()) for i in range(count)])


def scatter(make, count, length):
    return mix(*[(between(0, length), between(0.15, 1) ** 2, make()) for _ in range(count)])


def overdrive(sound, amount):
    return np.tanh(amount * peak(sound))


def echo(sound, time, wet, brightness=2500):
    """The sound in a space whose reverberation dies away in about the given time."""
    response = decay(noise(time, 80, brightness), time / 5, 0.02)
    return mix((0, 1, sound), (0.02, wet, signal.fftconvolve(sound, response)))


def loop(sound, overlap):
    """Folds the end over the start at equal power, so that the sound repeats without a seam."""
    count = round(overlap * RATE)
    angle = np.linspace(0, np.pi / 2, count)
    result = sound[:-count].copy()
    result[:count] = sound[:count] * np.sin(angle) + sound[-count:] * np.cos(angle)
    return result
