#!/usr/bin/env python3
"""Lets the computer play every built-in battle on every side and prints a table of how each one goes.

    tools/scripts/battle_table.py [BUILD_DIR] [--rounds 30] [--seeds 1-5] [--jobs 3]

For each battle: the victory points of each side at the start, after round 5 and at the end (the mean over the
seeds), the attacks each side made in the first five rounds, the round in which the first side first gains, how many
games were over by round 5, and how many broke a rule of the game. A campaign battle that is also a standalone one,
or that two countries share, is shown once under all its names.
"""

import argparse
import concurrent.futures
import json
import pathlib
import statistics
import subprocess
import sys


def play(autoplay, path, seed, rounds):
    result = subprocess.run([autoplay, str(path), "--seed", str(seed), "--rounds", str(rounds)],
                            capture_output=True, text=True)
    lines = [json.loads(line) for line in result.stdout.splitlines() if line.startswith("{")]
    return {"rounds": [line for line in lines if "sides" in line],
            "summary": next((line for line in lines if "violations" in line), None),
            "failed": result.returncode != 0}


def seeds_of(text):
    first, _, last = text.partition("-")
    return list(range(int(first), int(last or first) + 1))


def mean(values):
    return f"{statistics.mean(values):.1f}".removesuffix(".0")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default="build/release")
    parser.add_argument("--rounds", type=int, default=30)
    parser.add_argument("--seeds", default="1-5")
    parser.add_argument("--jobs", type=int, default=3)
    options = parser.parse_args()

    build = pathlib.Path(options.build)
    autoplay = build / "bin" / "salient-autoplay"
    files = sorted((build / "share" / "salient" / "scenarios").rglob("*.sav"))
    if not autoplay.exists() or not files:
        sys.exit(f"No autoplay or no battles under {build}: build it first.")
    seeds = seeds_of(options.seeds)

    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        games = {(path, seed): pool.submit(play, autoplay, path, seed, options.rounds) for path in files for seed in seeds}
    # The same battle, whoever the human would be, plays the same game: it is shown once, under all its names.
    battles = {}
    for path in files:
        figures = json.dumps([[r["sides"] for r in games[(path, seed)].result()["rounds"]] for seed in seeds])
        battles.setdefault(figures, []).append(path)

    print("| battle | side | VPs start | round 5 | end | attacks in rounds 1-5 | first gain | over by 5 | violations |")
    print("|---|---|---|---|---|---|---|---|---|")
    for paths in sorted(battles.values(), key=lambda p: p[0].stem):
        path = paths[0]
        title = " = ".join(sorted({p.stem for p in paths}))
        played = [games[(path, seed)].result() for seed in seeds]
        names = [side["name"] for side in played[0]["rounds"][0]["sides"]] if played[0]["rounds"] else []
        violations = sum(game["summary"]["violations"] if game["summary"] else 1 for game in played)
        over = sum(1 for game in played if len(game["rounds"]) <= 6 and game["summary"] and game["summary"]["over"])
        for index, name in enumerate(names):
            def vps(game, round_index):
                rounds = game["rounds"]
                return rounds[min(round_index, len(rounds) - 1)]["sides"][index]["vps"]

            attacks = [sum(r["sides"][index]["attacks"] for r in game["rounds"][1:6]) for game in played]
            gains = []
            for game in played:
                start = vps(game, 0)
                gains.append(next((r["round"] for r in game["rounds"] if r["sides"][index]["vps"] > start), None))
            first_gain = "-" if index else ", ".join("-" if g is None else str(g) for g in gains)
            print(f"| {title if index == 0 else ''} | {name} | {mean([vps(g, 0) for g in played])} "
                  f"| {mean([vps(g, 5) for g in played])} | {mean([vps(g, len(g['rounds'])) for g in played])} "
                  f"| {mean(attacks)} | {first_gain} | {over if index == 0 else ''} "
                  f"| {violations if index == 0 else ''} |")


if __name__ == "__main__":
    main()
