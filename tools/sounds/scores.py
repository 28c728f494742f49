"""The music. A part is bars between "|"; a note is pitch:beats, a chord joins pitches with "+", "-" is a rest."""

from dataclasses import dataclass

# General MIDI programs
PIANO, CELLO, BASS, PIZZICATO, HARP, TIMPANI, STRINGS, HORN, OBOE, CLARINET, FLUTE = (
    0, 42, 43, 45, 46, 47, 49, 60, 68, 71, 73,
)  # fmt: skip

# Bass note, then three voices chosen to move by small steps
CHORDS = {
    "Dm": "D2 A3 D4 F4", "Bb": "Bb1 Bb3 D4 F4", "F": "F2 A3 C4 F4", "C": "C2 G3 C4 E4", "Gm": "G2 G3 Bb3 D4",
    "A": "A1 A3 C#4 E4", "Am": "A1 A3 C4 E4", "Em": "E2 G3 B3 E4", "G": "G2 G3 B3 D4", "D": "D2 F#3 A3 D4",
    "Bm": "B1 F#3 B3 D4", "B": "B1 F#3 B3 D#4",
}  # fmt: skip


@dataclass
class Part:
    program: int
    velocity: int
    notes: str


@dataclass
class Score:
    tempo: int
    beats_per_bar: int
    sections: list  # each a list of parts that sound together


def figure(program, velocity, chords, pattern):
    """An accompaniment: the pattern once for each chord, {0} being its bass and {1} to {3} its voices."""
    return Part(program, velocity, " | ".join(pattern.format(*CHORDS[name].split()) for name in chords.split()))


def the_map_room():
    opening, verse, bridge, close = "Dm Dm Bb A", "Dm Bb F C Dm Gm A Dm", "F C Gm Dm Bb F Gm A", "Bb Gm Dm Dm"
    theme = ("D4:1.5 E4:.5 F4:1 A4:1 | Bb4:1.5 A4:.5 F4:2 | A4:1 C5:1 A4:1.5 G4:.5 | G4:3 E4:1 | "
             "F4:1.5 G4:.5 A4:1 D5:1 | Bb4:1.5 A4:.5 G4:2 | A4:1.5 G4:.5 E4:1 C#4:1 | D4:3 -:1")
    answer = ("C5:2 F5:1.5 E5:.5 | E5:1 D5:1 C5:2 | D5:1.5 C5:.5 Bb4:1 D5:1 | A4:3 -:1 | "
              "D5:1 F5:1 Bb5:1.5 A5:.5 | A5:1.5 G5:.5 F5:1 C5:1 | D5:1.5 E5:.5 G5:1 F5:1 | E5:3 -:1")
    counter = "F3:2 D3:2 | D3:2 Bb2:2 | C3:2 F3:2 | E3:2 C3:2 | D3:2 F3:2 | G3:2 D3:2 | C#3:2 E3:2 | F3:2 D3:2"

    def bed(chords):
        return [figure(STRINGS, 43, chords, "{1}+{2}+{3}:4"), figure(BASS, 52, chords, "{0}:4")]

    def tread(chords):
        return figure(PIZZICATO, 54, chords, "{1}:1.5 {1}:.5 {2}:1 {1}:1")

    def harp(chords):
        return figure(HARP, 54, chords, "{0}:.5 {1}:.5 {2}:.5 {3}:1 {2}:.5 {1}:1")

    drum = Part(TIMPANI, 76, "D2:3.5 A2:.5 | D2:4 | -:4 | A2:3 A2:.5 A2:.5")
    return Score(66, 4, [
        bed(opening) + [drum],
        bed(verse) + [tread(verse), Part(HORN, 66, theme)],
        bed(bridge) + [harp(bridge), Part(OBOE, 60, answer)],
        bed(verse) + [harp(verse), Part(CLARINET, 66, theme), Part(CELLO, 54, counter)],
        bed(bridge) + [tread(bridge), Part(FLUTE, 62, answer)],
        bed(verse) + [harp(verse), Part(HORN, 70, theme), Part(CELLO, 56, counter)],
        bed(close) + [Part(HORN, 56, "F4:2 D4:2 | G4:2 Bb3:2 | A3:2 D4:2 | D4:4"),
                      Part(TIMPANI, 64, "-:4 | -:4 | D2:3.5 A2:.5 | D2:4")],
    ])  # fmt: skip


def letters_home():
    opening, verse, bridge = "Em C Am B", "Em C G D Am Em B Em", "G D Em Bm C G Am B"
    theme = ("B4:2 G4:1 | E5:1.5 D5:.5 C5:1 | B4:1 D5:1 G4:1 | A4:3 | "
             "C5:1.5 B4:.5 A4:1 | G4:1 B4:1 E5:1 | D#5:1.5 B4:.5 F#4:1 | E4:2 -:1")
    answer = ("D4:1 G4:1 B4:1 | A4:2 F#4:1 | G4:1.5 F#4:.5 E4:1 | F#4:2 D4:1 | "
              "E4:1 G4:1 C5:1 | B4:1.5 A4:.5 G4:1 | A4:1 E4:1 C4:1 | B3:2 -:1")

    def piano(chords):
        return figure(PIANO, 64, chords, "{0}:.5 {1}:.5 {2}:.5 {3}:.5 {2}:1")

    def bed(chords):
        return [piano(chords), figure(STRINGS, 35, chords, "{1}+{2}+{3}:3"), figure(BASS, 42, chords, "{0}:3")]

    return Score(72, 3, [
        [piano(opening)],
        [piano(verse), Part(PIANO, 92, theme)],
        bed(verse) + [Part(CLARINET, 60, theme)],
        bed(bridge) + [Part(CELLO, 68, answer)],
        bed(verse) + [Part(FLUTE, 62, theme)],
        bed(bridge) + [Part(HORN, 58, answer)],
        bed(verse) + [Part(PIANO, 92, theme)],
        bed("C Am B") + [Part(CLARINET, 52, "G4:3 | E4:3 | F#4:2 D#4:1")],
        [Part(PIANO, 62, "E2+B2+G3+E4:3 | -:3"), Part(STRINGS, 32, "G3+B3+E4:3 | -:3")],
    ])  # fmt: skip


SCORES = {"The Map Room": the_map_room, "Letters Home": letters_home}
