#!/usr/bin/env bash
# The computer against itself on every built-in scenario and on generated maps. Prints a line a game, and fails if any
# game crashes, sticks or breaks an invariant.
#   tools/scripts/soak.sh [SEEDS [ROUNDS [PRESET]]]
set -euo pipefail
cd "$(dirname "$0")/../.."
seeds=${1:-10} rounds=${2:-30} build=build/${3:-release}

play() {
    local report status=0
    report=$("$0" "$@" | tail -n 1; exit "${PIPESTATUS[0]}") || status=1
    echo "${*#*/scenarios/} $report"
    return $status
}
export -f play

for seed in $(seq "$seeds"); do
    find "$build/share/salient/scenarios" -name '*.sav' -printf "\"%p\" --seed $seed\n"
    for players in 2 4 8 24; do
        echo "--generate $((24 + 2 * players))x$((20 + 2 * players)) --players $players --seed $seed"
    done
done | xargs -L 1 -P "$(nproc)" bash -c 'play "$@"' "$build/bin/salient-autoplay" --rounds "$rounds"
