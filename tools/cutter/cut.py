#!/usr/bin/env python3
"""Cuts the terrain grid of a scenario from real coasts and relief, and from outlines.txt.

Needs Debian's gmt, gmt-gshhg-high and ferret-datasets. The grids are committed, so the build does not.
"""

import argparse
import math
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
MAPS = HERE.parent.parent / "assets" / "scenarios" / "maps"
RELIEF = "/usr/share/ferret-vis/data/etopo5.cdf"

EARTH_RADIUS = 6371.0
COLUMN_PITCH = 0.864  # of a row's
RELIEF_RESOLUTION = 10.0  # km
MOUNTAIN_SPAN = 700  # metres between the lowest and the highest ground of a hex
MOUNTAIN_PEAK = 1250
HIGH_PEAK = 2400
COMMON_WOODLAND = 0.2
THICK_SHARE = 0.45

SEA, LAKE, PLAIN, HILL, MOUNTAIN = "~", "o", ".", "h", "M"
RELIEF_ORDER = [PLAIN, HILL, MOUNTAIN]
RELIEF_KINDS = {"hills": HILL, "mountains": MOUNTAIN}
# The relief that a grid's symbol stands for; any other land is plain.
RELIEF_OF_SYMBOL = {HILL: HILL, "H": HILL, "n": HILL, MOUNTAIN: MOUNTAIN, "N": MOUNTAIN}
LOWLAND_SYMBOLS = {"marsh": "m", "bocage": "b", "jungle": "j", "dunes": "d", "rocks": "r", "salt": "s"}
DESERT_SYMBOLS = {PLAIN: ":", HILL: "n", MOUNTAIN: "N"}


class Sheet:
    """Lambert's equal-area azimuthal projection onto hexes; the baker's Projection is its twin."""

    def __init__(self, options):
        self.latitude, self.longitude = map(math.radians, options.centre)
        self.columns, self.rows = options.size
        self.km = options.km
        self.anchor = options.anchor or (self.columns / 2, self.rows / 2)

    def hexes(self):
        return [(x, y) for y in reversed(range(self.rows)) for x in range(self.columns)]

    def ground(self, x, y):
        """Kilometres east and north of the centre. Even columns sit half a hex higher."""
        rise = 0.25 if x % 2 == 0 else -0.25
        return (x - self.anchor[0]) * self.km * COLUMN_PITCH, (y + rise - self.anchor[1]) * self.km

    def degrees(self, east, north):
        reach = math.hypot(east, north) or 1e-9
        arc = 2 * math.asin(reach / (2 * EARTH_RADIUS))
        sine, cosine = math.sin(self.latitude), math.cos(self.latitude)
        latitude = math.asin(math.cos(arc) * sine + north * math.sin(arc) * cosine / reach)
        turn = math.atan2(east * math.sin(arc), reach * cosine * math.cos(arc) - north * sine * math.sin(arc))
        return math.degrees(latitude), math.degrees(self.longitude + turn)

    def samples(self, x, y, radius):
        east, north = self.ground(x, y)
        ring = [(radius * math.cos(i * math.pi / 3), radius * math.sin(i * math.pi / 3)) for i in range(6)]
        return [self.degrees(east + dx, north + dy) for dx, dy in [(0, 0)] + ring]


def survey(sheet, radius, *command):
    """Passes seven points of every hex through gmt. Gives, by hex, the last column of the points that come back."""
    hexes = sheet.hexes()
    points = "".join(f"{longitude % 360:.4f} {latitude:.4f} {index}\n" for index, (x, y) in enumerate(hexes)
                     for latitude, longitude in sheet.samples(x, y, radius))
    with tempfile.TemporaryDirectory() as folder:
        answer = subprocess.run(["gmt", *command], input=points, capture_output=True, text=True, check=True, cwd=folder)
    found = {cell: [] for cell in hexes}
    for line in answer.stdout.splitlines():
        columns = line.split()
        found[hexes[int(float(columns[2]))]].append(float(columns[-1]))
    return found


def scatter(x, y, salt):
    mixed = (x * 374761393 + y * 668265263 + salt * 2246822519) & 0xFFFFFFFF
    mixed = ((mixed ^ mixed >> 13) * 1274126177) & 0xFFFFFFFF
    return (mixed ^ mixed >> 16) / 2**32


def patches(x, y, salt):
    """Noise from 0 to 1, about evenly spread, in patches a few hexes wide."""
    u, v = x / 3.1, (y + (0.5 if x % 2 == 0 else 0)) / 2.7
    left, low = math.floor(u), math.floor(v)
    smooth = sum(scatter(left + i, low + j, salt) * (1 - abs(u - left - i)) * (1 - abs(v - low - j))
                 for i in (0, 1) for j in (0, 1))
    value = 0.8 * smooth + 0.2 * scatter(x, y, salt + 1)
    return 0.5 * (1 + math.erf((value - 0.5) / 0.235))


class Outline:
    def __init__(self, line):
        kind, cover, shape = (cell.strip() for cell in line.split("|")[:3])
        self.kind, self.cover = kind, float(cover or 1)
        self.points = [tuple(map(float, point.split("/"))) for point in shape.replace("+-", " ").split()]
        self.is_oval = "+-" in shape

    def holds(self, latitude, longitude):
        if self.is_oval:
            (middle_lat, middle_lon), (half_lat, half_lon) = self.points
            return math.hypot((latitude - middle_lat) / half_lat, (longitude - middle_lon) / half_lon) <= 1
        inside = False
        for (lat1, lon1), (lat2, lon2) in zip(self.points, self.points[1:] + self.points[:1]):
            if (lat1 > latitude) != (lat2 > latitude):
                inside ^= longitude < lon1 + (latitude - lat1) * (lon2 - lon1) / (lat2 - lat1)
        return inside


def read_outlines():
    lines = (HERE / "outlines.txt").read_text().splitlines()
    return [Outline(line) for line in lines if line.strip() and not line.startswith("#")]


def relief_of(heights, options, at=None, outlines=()):
    """Plain, hill or mountain. Relief outlines raise what the 5' relief data are too coarse to show, as on islands."""
    heights = [max(height, 0) for height in heights if not math.isnan(height)] or [0]
    peak, span = max(heights), max(heights) - min(heights)
    if peak > HIGH_PEAK and span > options.hills or peak > MOUNTAIN_PEAK and span > options.mountains:
        return MOUNTAIN
    relief = HILL if span > options.hills else PLAIN
    for outline in outlines:
        if outline.kind in RELIEF_KINDS and outline.holds(*at):
            relief = max(relief, RELIEF_KINDS[outline.kind], key=RELIEF_ORDER.index)
    return relief


def clothe(x, y, relief, outlines):
    """The symbol of a land hex, given the outlines that it lies in."""
    woodland, is_desert, lowland = COMMON_WOODLAND, False, None
    for outline in outlines:
        if outline.kind == "forest":
            woodland = outline.cover
        elif outline.kind == "farmland" and relief == PLAIN:
            woodland, lowland = outline.cover, None
        elif outline.kind == "desert":
            is_desert = True
        elif outline.kind in LOWLAND_SYMBOLS and patches(x, y, ord(LOWLAND_SYMBOLS[outline.kind])) < outline.cover:
            lowland = LOWLAND_SYMBOLS[outline.kind]

    if lowland and relief == PLAIN:
        return lowland
    if is_desert:
        return DESERT_SYMBOLS[relief]
    trees = patches(x, y, 1)
    if relief == HILL:
        return "H" if trees < woodland or lowland == LOWLAND_SYMBOLS["jungle"] else HILL
    if relief == PLAIN and trees < woodland:
        return "F" if trees < woodland * THICK_SHARE else "f"
    return relief


def cut_straits(sheet, outlines, grid):
    """Opens the channels that are narrower than a hex."""
    centres = {cell: sheet.degrees(*sheet.ground(*cell)) for cell in grid}
    for strait in (outline for outline in outlines if outline.kind == "strait"):
        for (lat1, lon1), (lat2, lon2) in zip(strait.points, strait.points[1:]):
            near = [cell for cell, (lat, lon) in centres.items() if abs(lat - lat1) < 2 and abs(lon - lon1) < 3]
            for step in range(41 if near else 0):
                lat, lon = lat1 + (lat2 - lat1) * step / 40, lon1 + (lon2 - lon1) * step / 40
                squeeze = math.cos(math.radians(lat))
                gap, cell = min((math.hypot(centres[c][0] - lat, (centres[c][1] - lon) * squeeze), c) for c in near)
                if math.radians(gap) * EARTH_RADIUS < sheet.km:
                    grid[cell] = SEA


def cut(options):
    sheet, outlines = Sheet(options), read_outlines()
    shores = ["select", "-fg", "-Dh" if sheet.km < 20 else "-Di", f"-A{sheet.km ** 2 / 2:.0f}+l"]
    dry = survey(sheet, sheet.km / 3, *shores, "-Ns/k/s/k/s")
    fresh = survey(sheet, sheet.km / 3, *shores, "-Ns/s/k/s/k")
    heights = survey(sheet, max(sheet.km / 2, RELIEF_RESOLUTION), "grdtrack", "-G" + RELIEF, "-N")

    grid = {}
    for x, y in sheet.hexes():
        east, north = sheet.ground(x, y)
        exact = sheet.degrees(east, north)
        ragged = sheet.degrees(*(along + (patches(x, y, salt) - 0.5) * 2 * sheet.km
                                 for along, salt in ((east, 7), (north, 9))))
        if len(dry[x, y]) >= options.land or any(o.kind == "land" and o.holds(*exact) for o in outlines):
            relief = relief_of(heights[x, y], options, exact, outlines)
            grid[x, y] = clothe(x, y, relief, [o for o in outlines if o.holds(*ragged)])
        else:
            grid[x, y] = LAKE if 2 * len(fresh[x, y]) > 7 - len(dry[x, y]) else SEA
    cut_straits(sheet, outlines, grid)

    rows = ("".join(grid[x, y] for x in range(sheet.columns)) for y in reversed(range(sheet.rows)))
    header = "{:g} {:g} {:g} {:g} {:g}".format(*options.centre, *sheet.anchor, sheet.km)
    (MAPS / f"{options.name}.txt").write_text(f"# cut.py {' '.join(sys.argv[1:])}\n{header}\n" + "\n".join(rows) + "\n")


def read_grid(name):
    """The cutter's options from the grid's first line, and its symbols by hex."""
    lines = (MAPS / f"{name}.txt").read_text().splitlines()
    options = arguments().parse_args(lines[0].removeprefix("# cut.py").split())
    rows = lines[2:]
    if len(rows) != options.size[1] or any(len(row) != options.size[0] for row in rows):
        sys.exit(f"{name}: the grid is not the size that its first line gives")
    return options, {(x, options.size[1] - 1 - y): symbol for y, row in enumerate(rows) for x, symbol in enumerate(row)}


def check(names, tolerance):
    """Compares the relief of each grid with the relief data and the outlines that it was cut from. A grid may be
    touched up by hand, so a few hexes may differ; more is a map cut from other data, or an outline gone astray."""
    outlines, failed = read_outlines(), []
    for name in names or sorted(path.stem for path in MAPS.glob("*.txt")):
        options, symbols = read_grid(name)
        sheet = Sheet(options)
        heights = survey(sheet, max(sheet.km / 2, RELIEF_RESOLUTION), "grdtrack", "-G" + RELIEF, "-N")
        land = [cell for cell, symbol in symbols.items() if symbol not in (SEA, LAKE)]
        wrong = [cell for cell in land
                 if RELIEF_OF_SYMBOL.get(symbols[cell], PLAIN)
                 != relief_of(heights[cell], options, sheet.degrees(*sheet.ground(*cell)), outlines)]
        raised = sum(1 for cell in land if RELIEF_OF_SYMBOL.get(symbols[cell], PLAIN) != PLAIN)
        share = len(wrong) / max(len(land), 1)
        print(f"{name}: {len(land)} land hexes, {raised} of them hills or mountains, {len(wrong)} unlike the data"
              + ("".join(f" @{x}/{y}" for x, y in wrong[:8]) if wrong else ""))
        if share > tolerance:
            failed.append(name)
    if failed:
        sys.exit("Relief unlike its data: " + ", ".join(failed))


def arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("name", help="of the grid in assets/scenarios/maps/")
    parser.add_argument("--centre", type=float, nargs=2, required=True, metavar=("LAT", "LON"))
    parser.add_argument("--size", type=int, nargs=2, required=True, metavar=("COLUMNS", "ROWS"))
    parser.add_argument("--km", type=float, required=True, help="from one row to the next")
    parser.add_argument("--anchor", type=float, nargs=2, metavar=("COLUMN", "ROW"), help="where the centre falls")
    parser.add_argument("--hills", type=int, default=190, help="metres of relief that make a hill")
    parser.add_argument("--mountains", type=int, default=MOUNTAIN_SPAN, help="metres of relief that make a mountain")
    parser.add_argument("--land", type=int, default=4, help="how many of a hex's seven points must be dry")
    return parser


def main():
    if sys.argv[1:2] == ["--check"]:
        checking = argparse.ArgumentParser(description=check.__doc__)
        checking.add_argument("--check", action="store_true")
        checking.add_argument("names", nargs="*", help="of grids in assets/scenarios/maps/; all when none")
        checking.add_argument("--tolerance", type=float, default=0.02, help="share of land hexes that may differ")
        options = checking.parse_args()
        check(options.names, options.tolerance)
    else:
        cut(arguments().parse_args())


if __name__ == "__main__":
    main()
