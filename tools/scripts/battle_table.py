#!/usr/bin/env python3
"""Lets the computer play every built-in battle on every side and prints a table of how each one goes.

    tools/scripts/battle_table.py [BUILD_DIR] [--rounds N] [--seeds 1-5] [--jobs 3] [--only SOURCE ...]

For each battle: the victory points of each side at the start, after round 5 and at the end (the mean over the
seeds), the attacks each side made in the first five rounds, the round in which the first side first gains, how many
games were over by round 5, how many broke a rule of the game, and in how many games the historical objectives ended
as they did in history, with the towns that went otherwise and how often. A campaign battle that is also a standalone
one, or that two countries share, is shown once under all its names.

The historical objectives are the "history" statements of the battle's source in assets/scenarios/, which also gives
the round limit to which each battle is played.
"""

import argparse
import concurrent.futures
import json
import pathlib
import statistics
import subprocess
import sys


DEFAULT_ROUNDS = 30


def play(autoplay, path, seed, rounds):
    result = subprocess.run([autoplay, str(path), "--seed", str(seed), "--rounds", str(rounds)],
                            capture_output=True, text=True)
    lines = [json.loads(line) for line in result.stdout.splitlines() if line.startswith("{")]
    return {"rounds": [line for line in lines if "sides" in line],
            "summary": next((line for line in lines if "violations" in line), None),
            "failed": result.returncode != 0 or not any("sides" in line for line in lines),
            "error": result.stderr.strip().splitlines()[-1:] or [f"exit code {result.returncode}"]}


def read_sources(sources):
    """By the path of each game file under the scenarios folder: the battle's round limit, if it has one, and the towns
    that each faction held when its time ran out in history."""
    found = {}
    for path in sorted(sources.glob("*.txt")):
        statements = []
        for line in path.read_text().splitlines():
            if line.startswith((" ", "\t")) and statements:
                statements[-1] += " " + line.strip()
            elif line.strip() and not line.startswith("#"):
                statements.append(line.strip())
        limit, outcome, country, files = None, [], None, []
        for keyword, _, text in (statement.partition(" ") for statement in statements):
            if keyword == "side":
                country = text.partition(":")[0].strip()
            elif country is None and keyword == "limit":
                limit = int(text)
            elif country is None and keyword == "history":
                faction, _, towns = text.partition(":")
                outcome += [(town.strip(), faction.strip()) for town in towns.split(",")]
            elif keyword == "standalone":
                files.append(f"Standalone Scenarios/{text}.sav")
            elif keyword == "campaign":
                files.append(f"Campaigns/{country}/{text}.sav")
        for file in files:
            found[file] = {"limit": limit, "history": outcome, "source": path.stem}
    return found


def history_of(played, outcome):
    """"3/5; Tobruk 2x" : the games that ended as history did, and the towns that did not, with how often."""
    if not outcome:
        return "-"
    missed = {}
    met = 0
    for game in played:
        towns = (game["summary"] or {}).get("towns", {})
        wrong = [town for town, faction in outcome if towns.get(town) != faction]
        met += not wrong
        for town in wrong:
            missed[town] = missed.get(town, 0) + 1
    return f"{met}/{len(played)}" + "".join(f"; {town} {count}x" for town, count in missed.items())


def seeds_of(text):
    first, _, last = text.partition("-")
    return list(range(int(first), int(last or first) + 1))


def mean(values):
    return f"{statistics.mean(values):.1f}".removesuffix(".0")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default="build/release")
    parser.add_argument("--rounds", type=int, help="at most; by default each battle plays to its limit, or 30 rounds")
    parser.add_argument("--seeds", default="1-5")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--only", nargs="+", metavar="SOURCE",
                        help="only the battles of these sources in assets/scenarios, by name without .txt")
    options = parser.parse_args()

    build = pathlib.Path(options.build)
    autoplay = build / "bin" / "salient-autoplay"
    files = sorted((build / "share" / "salient" / "scenarios").rglob("*.sav"))
    if not autoplay.exists() or not files:
        sys.exit(f"No autoplay or no battles under {build}: build it first.")
    seeds = seeds_of(options.seeds)
    root = build / "share" / "salient" / "scenarios"
    sources = read_sources(pathlib.Path(__file__).resolve().parents[2] / "assets" / "scenarios")
    source_of = {path: sources.get(path.relative_to(root).as_posix(), {"limit": None, "history": []}) for path in files}
    if options.only:
        files = [path for path in files if source_of[path].get("source") in options.only]
        if not files:
            sys.exit(f"No battle comes from {', '.join(options.only)}.")

    def rounds_of(path):
        return options.rounds or source_of[path]["limit"] or DEFAULT_ROUNDS

    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        games = {(path, seed): pool.submit(play, autoplay, path, seed, rounds_of(path)) for path in files for seed in seeds}
    # The same battle, whoever the human would be, plays the same game: it is shown once, under all its names.
    battles = {}
    for path in files:
        figures = json.dumps([[r["sides"] for r in games[(path, seed)].result()["rounds"]] for seed in seeds])
        battles.setdefault(figures, []).append(path)

    print("| battle | side | VPs start | round 5 | end | attacks in rounds 1-5 | first gain | over by 5 | violations "
          "| historical |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for paths in sorted(battles.values(), key=lambda p: p[0].stem):
        path = paths[0]
        title = " = ".join(sorted({p.stem for p in paths}))
        played = [games[(path, seed)].result() for seed in seeds]
        # A game that did not play is counted among the violations and left out of the figures.
        for seed, game in zip(seeds, played):
            if game["failed"]:
                print(f"{path.stem}, seed {seed}: {game['error'][0]}", file=sys.stderr)
        unplayed = sum(1 for game in played if not game["rounds"])
        played = [game for game in played if game["rounds"]]
        if not played:
            print(f"| {title} | - | - | - | - | - | - | - | {len(seeds)} | - |")
            continue
        names = [side["name"] for side in played[0]["rounds"][0]["sides"]] if played[0]["rounds"] else []
        violations = unplayed + sum(game["summary"]["violations"] if game["summary"] else 1 for game in played)
        historical = history_of(played, source_of[path]["history"])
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
                  f"| {violations if index == 0 else ''} | {historical if index == 0 else ''} |")


if __name__ == "__main__":
    main()
