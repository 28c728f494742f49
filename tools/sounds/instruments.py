"""The things that make noise on a battlefield, each with the few measures that set its size."""

import numpy as np

from synth import (
    bandpass, between, clock, curve, cycles, decay, echo, fade, level, lowpass, mix, noise, overdrive, repeat,
    scatter, swept_noise, tone, wander,
)  # fmt: skip


def thump(pitch, time):
    t = clock(time * 6)
    return decay(tone(pitch * (1 + 1.2 * np.exp(-t / (time / 3)))), time)


def puff(low, high, time, attack=0.001):
    return decay(noise(time * 6 + attack, low, high), time, attack)


def clank(pitch, time):
    """Struck metal: partials that are not harmonics, the high ones dying first."""
    t = clock(time * 6)
    ratios = (1, 1.59, 2.14, 2.76, 3.65, 4.42)
    ring = sum(decay(np.sin(2 * np.pi * pitch * r * between(0.98, 1.02) * t), time / r) / r for r in ratios)
    return mix((0, 1, ring), (0, 0.7, puff(pitch, 8000, 0.005)))


def knock(pitch):
    return mix((0, 1, puff(pitch * 0.8, pitch * 1.4, 0.014)), (0, 0.6, thump(pitch / 2, 0.012)))


def step():
    return mix((0, 1, puff(90, 450, 0.03, 0.004)), (0.02, 0.45, puff(900, 4500, 0.035, 0.01)))


def bubble():
    pitch = between(300, 1100)
    return decay(tone(curve(0.09, pitch, pitch * 1.8)), 0.02, 0.003)


def shot(size):
    """A gun's report. Size 1 is a rifle, 6 a field gun, 16 a battleship's turret."""
    crack = puff(900, 9000 / size**0.3, 0.006 * size**0.5, 0.0003)
    blast = puff(160 / size**0.4, 2200 / size**0.5, 0.028 * size**0.85)
    return overdrive(mix((0, 0.9, crack), (0, 1, blast), (0, 0.5, thump(150 / size**0.42, 0.02 * size**0.8))), 2.5)


def gun(size):
    return echo(shot(size), 0.6 + size * 0.11, 0.3, 3000 / size**0.4)


def burst(size, rounds, per_second):
    return echo(repeat(lambda: shot(size), rounds, 1 / per_second), 0.7, 0.2)


def explosion(length):
    fireball = decay(swept_noise(length, (900, 220, 130, 90, 70), 1.9) * wander(length, 25, 0.7), length / 4, 0.004)
    debris = decay(scatter(lambda: puff(900, 5000, 0.008), 50, length * 0.7), length / 3)
    body = overdrive(mix((0, 1, fireball), (0, 0.5, thump(48, length / 9)), (0, 0.6, puff(400, 6000, 0.03))), 2.2)
    return mix((0, 1, body), (0.15, 0.1, debris))


def whistle(length):
    return fade(tone(curve(length, 2100, 1700, 1000) * wander(length, 14, 0.01)), length * 0.7, 0.03)


def rocket(length):
    return decay(swept_noise(length, (700, 2400, 1500, 800), 0.9) * wander(length, 60, 0.4), length / 2.5, 0.03)


def splash(length):
    return mix((0, 1, decay(swept_noise(length, (700, 2600, 1800), 1.6), length / 4, 0.03)), (0, 0.6, thump(80, 0.08)))


def engine(length, firing, brightness):
    """A piston engine; firing lists its beats per second over the length."""
    rate = curve(length, *firing) * wander(length, 9, 0.025)
    pulses = np.exp(-5 * (cycles(rate) % 1))
    exhaust = level(pulses * noise(length, 90, brightness))
    body = level(lowpass(tone(rate, 24, 0.8) + 0.5 * tone(rate / 2, 12), brightness))
    return body + 0.7 * exhaust


def tracks(length, links_per_second, pitch):
    rattle = repeat(lambda: clank(pitch * between(0.8, 1.25), 0.025), int(length * links_per_second),
                    1 / links_per_second, 0.4)
    squeal = tone(pitch * 2.6 * wander(length, 7, 0.06), 2) * np.clip(wander(length, 5, 3) - 1, 0, 1)
    return mix((0, 1, rattle), (0, 0.12, squeal))


def tracked_vehicle(length, firing, links_per_second, pitch):
    return passing(mix((0, 1, engine(length, firing, 800)), (0, 0.45, tracks(length, links_per_second, pitch))))


def propellers(length, pitch, engines):
    """Engines a little out of tune beat against each other; the pitch falls as the plane goes by."""
    doppler = np.array((1.08, 1.08, 1.05, 0.93, 0.88, 0.87))
    drone = sum(engine(length, doppler * pitch * (1 + 0.017 * i), pitch * 16) for i in range(engines))
    return passing(level(drone) + 0.25 * swept_noise(length, (1400, 1800, 600), 1.4))


def wash(length):
    return noise(length, 350, 3200) * wander(length, 4, 0.8)


def horn(length, *pitches):
    chord = sum(tone(pitch * wander(length, 6, 0.003), 10, 1.2) for pitch in pitches)
    return fade(lowpass(chord, pitches[0] * 7), 0.06, 0.2)


def brass(pitch, length):
    t = clock(length)
    frequency = pitch * (1 - 0.03 * np.exp(-t / 0.03)) * (1 + 0.003 * np.sin(2 * np.pi * 5.5 * t))
    bloom = fade(np.exp(-t / 1.2), 0.07, 0.1)
    return fade(tone(frequency, 3, 1.5) + bloom * level(bandpass(tone(frequency, 14, 0.7), 600, 2600)), 0.025, 0.1)


def bell(pitch, time):
    t = clock(time * 5)
    return sum(decay(np.sin(2 * np.pi * pitch * r * t), time / r, 0.002) / r**1.5 for r in (1, 2, 3.01, 4.2))


def snare():
    return mix((0, 1, puff(1200, 7000, 0.04)), (0, 0.6, thump(190, 0.025)))


def sonar_ping():
    return echo(decay(tone(curve(0.7, 1250, 1240)), 0.13, 0.004), 1.3, 0.4)


def passing(sound):
    return fade(sound, 0.25, 0.8)
