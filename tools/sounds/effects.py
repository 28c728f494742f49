"""The recipe of every sound effect, by its path under Sounds/."""

from instruments import (
    bell, brass, bubble, burst, clank, engine, explosion, gun, horn, knock, passing, propellers, puff, rocket, shot,
    snare, sonar_ping, splash, step, thump, tracked_vehicle, wash, whistle,
)  # fmt: skip
from synth import (
    between, curve, decay, echo, fade, loop, lowpass, mix, noise, repeat, scatter, swept_noise, tone, wander,
)  # fmt: skip


def march(paces):
    return repeat(lambda: scatter(step, 7, 0.06), paces, 0.36)


def hoofbeats():
    return repeat(lambda: repeat(lambda: knock(between(550, 900)), 3, 0.095, 0.15), 5, 0.39)


def steam_train():
    chuffs = repeat(lambda: puff(250, 3000, 0.06, 0.015), 13, 0.17)
    joints = repeat(lambda: repeat(lambda: clank(310, 0.03), 2, 0.11), 4, 0.58)
    return passing(mix((0, 1, chuffs), (0.1, 0.4, joints), (0, 0.3, noise(2.4, 50, 220)),
                       (0.35, 0.3, horn(0.7, 523, 622, 784))))


def jet():
    roar = swept_noise(2.4, (1500, 2200, 700, 350), 1.8)
    return passing(mix((0, 1, roar), (0, 0.07, tone(curve(2.4, 4300, 4200, 3000, 2700), 2))))


def bubbles(length):
    return scatter(bubble, int(length * 45), length)


def ballast(*centres):
    return fade(mix((0, 0.8, swept_noise(1.7, centres, 1.1)), (0.2, 0.7, bubbles(1.4))), 0.1, 0.6)


def parachutes():
    canopy = lambda: mix((0, 0.5, puff(500, 2500, 0.1, 0.12)), (0.16, 1, puff(90, 700, 0.05, 0.005)))
    return mix((0, 0.4, passing(swept_noise(2, (600, 1100, 500), 1))), (0.2, 1, repeat(canopy, 3, 0.42, 0.3)))


def bombs(count, length):
    return mix((0, 0.16, whistle(0.5)), (0.48, 1, repeat(lambda: explosion(length), count, 0.24, 0.4)))


def dive_bomber():
    siren = fade(tone(curve(1, 480, 680, 860, 930) * wander(1, 12, 0.01), 6, 1.1), 0.4, 0.15)
    return mix((0, 0.3, siren), (0, 0.35, propellers(1.6, 115, 1)), (0.9, 1, explosion(1.5)))


def torpedo_run():
    return mix((0, 0.5, splash(0.6)), (0.1, 0.25, bubbles(0.7)), (0.75, 1, lowpass(explosion(1.5), 900)),
               (0.85, 0.3, splash(1.3)))


def flamethrower():
    flame = swept_noise(1.5, (300, 750, 600, 350), 2) * wander(1.5, 30, 0.6)
    return mix((0, 0.4, puff(2500, 8000, 0.08)), (0.05, 1, fade(flame, 0.12, 0.6)),
               (0.2, 0.3, scatter(lambda: puff(1500, 6000, 0.003), 40, 1.2)))


def phrase(voice, *notes):
    """Notes given as (start, pitch, length), played in a hall."""
    return echo(mix(*[(start, 1, voice(pitch, length)) for start, pitch, length in notes]), 0.9, 0.25)


def declare_war():
    call = phrase(brass, (0, 147, 0.26), (0.3, 147, 0.13), (0.45, 147, 0.95), (0.45, 175, 0.95), (0.45, 220, 0.95))
    return mix((0, 0.3, repeat(snare, 9, 0.05)), (0, 1, call), (0.45, 0.7, thump(73, 0.25)))


def rain():
    drops = scatter(lambda: puff(between(1200, 3000), 7000, 0.003), 2600, 14)
    sheet = mix((0, 1, noise(14, 700, 7000) * wander(14, 0.7, 0.15)), (0, 0.4, noise(14, 100, 700)))
    return loop(mix((0, 1, sheet), (0, 0.9, drops))[: len(sheet)], 2)


def snow():
    gusts = swept_noise(16, (350, 520, 400, 700, 450, 330, 560, 420, 350), 0.7) * wander(16, 0.6, 0.5)
    howl = swept_noise(16, (700, 900, 760, 1150, 850, 680, 980, 800, 700), 0.07) * wander(16, 0.5, 0.8)
    return loop(mix((0, 1, gusts), (0, 0.3, howl), (0, 0.06, noise(16, 2000, 6000))), 2)


INTERFACE = {
    "Click": lambda: mix((0, 1, knock(1500)), (0.022, 0.35, knock(2300))),
    "Option select store": lambda: mix((0, 0.7, clank(1300, 0.012)), (0.06, 1, clank(1750, 0.018))),
    "Purchase": lambda: mix((0, 1, knock(420)), (0.07, 0.5, scatter(lambda: clank(between(2200, 3200), 0.04), 6, 0.18)),
                            (0.16, 0.6, bell(1568, 0.17))),
    "Start research": lambda: mix((0, 1, repeat(lambda: clank(between(900, 1200), 0.009), 5, 0.085, 0.4)),
                                  (0.5, 0.6, bell(2093, 0.2))),
    "Declare war": declare_war,
    "Sign peace": lambda: phrase(bell, (0, 392, 0.35), (0.18, 494, 0.35), (0.36, 587, 0.35), (0.56, 784, 0.45)),
    "Unfield unit": lambda: mix((0, 0.6, fade(swept_noise(0.3, (2200, 600), 1), 0.08, 0.15)), (0.24, 1, knock(380))),
    "Supply ammo": lambda: mix((0, 1, knock(300)), (0.08, 0.6, repeat(lambda: clank(between(1400, 2000), 0.02), 6, 0.05)),
                               (0.46, 0.9, clank(700, 0.03))),
    "Supply fuel": lambda: mix((0, 0.7, clank(420, 0.05)), (0.1, 1, lowpass(repeat(bubble, 9, 0.08, 0.4), 900)),
                               (0.1, 0.25, fade(noise(0.8, 700, 2500), 0.1, 0.3))),
    "Deploy building": lambda: repeat(lambda: mix((0, 1, knock(330)), (0, 0.5, clank(1100, 0.025))), 3, 0.23),
    "Deploy infantry": lambda: mix((0, 1, march(2)), (0.7, 0.5, repeat(lambda: clank(1400, 0.012), 2, 0.1))),
    "Deploy artillery": lambda: mix((0, 0.5, repeat(lambda: clank(1200, 0.008), 7, 0.055)), (0.45, 1, clank(240, 0.12)),
                                    (0.45, 0.7, thump(80, 0.07))),
    "Deploy tank": lambda: mix((0, 0.8, clank(280, 0.07)), (0.1, 1, fade(engine(1.1, (14, 52, 44, 30), 900), 0.1, 0.4))),
    "Deploy plane": lambda: fade(engine(1.3, (9, 18, 70, 95, 100), 1700), 0.1, 0.4),
    "Deploy ship": lambda: mix((0, 1, echo(horn(0.85, 131, 165), 0.8, 0.3)), (0, 0.25, fade(wash(1.3), 0.2, 0.6))),
}  # fmt: skip

MOVING = {
    "Infantry": lambda: fade(march(5), 0.01, 0.4),
    "Horse": lambda: fade(hoofbeats(), 0.01, 0.5),
    "Motorized": lambda: passing(engine(2, (48, 70, 92, 62, 76, 84), 1100) + 0.2 * noise(2, 500, 2500)),
    "Mechanized": lambda: tracked_vehicle(2, (44, 66, 74, 68), 21, 950),
    "Tank": lambda: tracked_vehicle(2.1, (32, 50, 56, 48), 15, 700),
    "Heavy tank": lambda: tracked_vehicle(2.4, (22, 34, 39, 33), 10, 460),
    "Train": steam_train,
    "Light plane": lambda: propellers(2.2, 112, 1),
    "Heavy plane": lambda: propellers(2.6, 68, 4),
    "Jet": jet,
    "Small boat": lambda: passing(engine(2.1, (36, 58, 64, 62), 900) + 0.7 * wash(2.1)),
    "Big boat": lambda: passing(engine(2.6, (17, 20, 20), 350) + 0.9 * wash(2.6)),
    "Submarine": lambda: mix((0, 1, passing(engine(2.2, (24, 28), 320))), (0.1, 0.2, bubbles(1.6)),
                             (0.3, 0.35, sonar_ping())),
    "Dive": lambda: mix((0, 0.4, repeat(lambda: fade(tone(curve(0.3, 210, 390, 410), 9, 0.7), 0.02, 0.05), 2, 0.38)),
                        (0.3, 1, ballast(2200, 700, 220))),
    "Surface": lambda: mix((0, 0.8, ballast(220, 600, 2400)), (0.9, 1, splash(1.2))),
    "Drop paras": parachutes,
}  # fmt: skip

ATTACKING = {
    "Rifles": lambda: echo(repeat(lambda: shot(between(0.8, 1.4)), 7, 0.14, 1), 0.8, 0.25),
    "Machine gun": lambda: mix((0, 1, burst(1, 7, 13)), (0.72, 0.9, burst(1, 5, 13))),
    "20mm": lambda: burst(1.7, 7, 7.5),
    "35mm AA": lambda: burst(2.8, 4, 3.6),
    "Heavy AA": lambda: mix((0, 1, gun(5)), (0.5, 0.4, repeat(lambda: lowpass(gun(4), 900), 2, 0.3))),
    "AT gun": lambda: mix((0, 1, gun(3.5)), (0.28, 0.3, clank(820, 0.09))),
    "Tank gun": lambda: mix((0, 1, gun(5)), (0.6, 0.1, clank(520, 0.07))),
    "Heavy tank gun": lambda: mix((0, 1, gun(8.5)), (0.8, 0.1, clank(360, 0.09))),
    "Light artillery": lambda: repeat(lambda: gun(6), 2, 0.42),
    "Heavy artillery": lambda: mix((0, 1, gun(12)), (0.75, 0.6, lowpass(explosion(1.7), 1200))),
    "Naval guns": lambda: repeat(lambda: gun(7.5), 3, 0.24, 0.3),
    "Heavy naval guns": lambda: repeat(lambda: gun(16), 3, 0.15, 0.4),
    "Rockets": lambda: mix((0, 1, repeat(lambda: rocket(0.7), 6, 0.15)), (1, 0.8, repeat(lambda: explosion(0.9), 3, 0.16))),
    "Panzerschrek": lambda: mix((0, 0.7, shot(2)), (0, 0.6, rocket(0.5)), (0.38, 1, explosion(1))),
    "Flamethrower": flamethrower,
    "Torpedo": torpedo_run,
    "Bomber torpedo": lambda: mix((0, 0.4, propellers(1.5, 95, 1)), (0.25, 1, torpedo_run())),
    "Fighter": lambda: mix((0, 0.5, propellers(1.8, 125, 1)), (0.2, 1, burst(0.8, 16, 19))),
    "Dive bomber": dive_bomber,
    "Light bomber": lambda: bombs(2, 1.3),
    "Heavy bomber": lambda: bombs(5, 1.6),
    "V1": lambda: mix((0, 0.5, fade(engine(0.8, (47, 45), 2400), 0.15, 0.03)), (1, 1, explosion(1.8))),
    "V2": lambda: mix((0, 0.5, fade(swept_noise(0.6, (3500, 1800, 500), 1.3), 0.45, 0.03)), (0.56, 1, explosion(2.4))),
    "Explosion1": lambda: explosion(1.5),
    "Explosion2": lambda: mix((0, 1, explosion(2.6)), (0.3, 0.6, decay(noise(2.8, 35, 240), 0.9, 0.3))),
}  # fmt: skip

WEATHER = {"Rain": rain, "Snow": snow}
