#!/usr/bin/env bash
# Two builds of the computer play the same seeded games on the large generated map, and must play them alike: every
# round's hash of the game is compared, and each build's time a unit a turn is printed beside the other's.
#   benchmarks/same_games.sh OLD_BUILD NEW_BUILD [SEEDS [ROUNDS]]
# A build is a build folder, such as build/release, whose bin/ holds salient-autoplay.
set -euo pipefail
old=$1 new=$2 seeds=${3:-3} rounds=${4:-3}

play() {
    "$1/bin/salient-autoplay" --generate 280x200 --players 24 --seed "$2" --rounds "$rounds"
}

# A line "ROUND HASH" for each round played.
hashes() { sed -nE 's/.*"hash":"([0-9a-f]+)","ms":[0-9.]*,"round":([0-9]+).*/\2 \1/p' <<<"$1"; }
# The first round whose hash differs, or in which only one build played.
first_difference() { paste -d' ' <(hashes "$1") <(hashes "$2") | awk '$1 != $3 || $2 != $4 { print $1; exit }'; }
per_unit() { grep -o '"ms_per_unit_turn":[0-9.]*' <<<"$1" | cut -d: -f2; }

differ=0
for seed in $(seq "$seeds"); do
    before=$(play "$old" "$seed")
    after=$(play "$new" "$seed")
    played=$(hashes "$after" | wc -l)
    if ((played == 0)); then
        verdict="no round's hash found"
        differ=1
    elif [[ "$(hashes "$before")" == "$(hashes "$after")" ]]; then
        verdict="same $played rounds"
    else
        verdict="DIFFERENT from round $(first_difference "$before" "$after")"
        differ=1
    fi
    echo "seed $seed: $verdict; ms a unit a turn $(per_unit "$before") before, $(per_unit "$after") after"
done
exit $differ
