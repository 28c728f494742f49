#!/usr/bin/env bash
# The computer against itself on every built-in scenario and on generated maps, each game under rules, a season and
# a number of sides drawn from its seed. Prints a line a game and a total, and fails if any game crashes, sticks or
# breaks an invariant (a game that does not read back as it was written included).
#   tools/scripts/soak.sh [SEEDS [ROUNDS [PRESET [JOBS]]]]
set -euo pipefail
cd "$(dirname "$0")/../.."
seeds=${1:-10} rounds=${2:-30} build=build/${3:-release} jobs=${4:-$(nproc)}

switches=(historicalFocusON fogOfWarON researchON manpowerON policiesON weatherON partisansON realisticPlanesON
    overrunON moraleON productionTakesTimeON infiniteAmmoAndFuelON complexSuppliesON planeMoveAfterAttackON
    zoneOfControlON upkeepON damageReductionRepeatedAttacks finiteManpower prototypesDisabled
    noAAsupportDuringAirFight stricterFogOfWar)
seasons=(Summer Winter Desert)

# The draws use $RANDOM, which the caller has seeded, and set a variable rather than print: bash seeds a subshell
# such as "$(draw_rules)" afresh, from the clock, so that its draws would differ from run to run.

# Every switch on or off, and the three graded rules within the ranges that the settings offer, into $rules.
draw_rules() {
    rules="difficultyValue=$((1 + RANDOM % 4)),winterDamageValue=$((RANDOM % 6)),randomDamageValue=$((RANDOM % 51))"
    for switch in "${switches[@]}"; do
        rules+=",$switch=$((RANDOM % 2))"
    done
}

# Into $map.
draw_map() {
    local players=$((2 + RANDOM % 23))
    local size="$((24 + 2 * players))x$((20 + 2 * players))"
    local islands=""
    ((RANDOM % 4 == 0)) && islands=" --islands"
    map="--generate $size --players $players --season ${seasons[RANDOM % 3]}$islands"
}

games() {
    local seed game rules map
    for seed in $(seq "$seeds"); do
        RANDOM=$seed
        while IFS= read -r -d '' game; do
            draw_rules
            echo "\"$game\" --seed $seed --rules $rules"
        done < <(find "$build/share/salient/scenarios" -name '*.sav' -print0 | sort -z)
        for _ in 1 2 3 4; do
            draw_map
            draw_rules
            echo "$map --seed $seed --rules $rules"
        done
    done
}

play() {
    local report errors status=0
    errors=$(mktemp)
    report=$("$0" "$@" 2>"$errors" | tail -n 1; exit "${PIPESTATUS[0]}") || status=1
    local shown="${*:3}"
    shown="${shown#*/scenarios/}"
    echo "${shown%% --rules *} $report"
    # What went wrong, indented, so that a game stays one line.
    ((status == 0)) || head -n 40 "$errors" | sed 's/^/    /'
    rm -f "$errors"
    return $status
}
export -f play

log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$SECONDS
status=0
games | xargs -L 1 -P "$jobs" bash -c 'play "$@"' "$build/bin/salient-autoplay" --rounds "$rounds" | tee "$log" ||
    status=1
grep -v '^    ' "$log" | awk -v seconds=$((SECONDS - start)) '
    { games++; if (match($0, /"rounds":[0-9]+/)) rounds += substr($0, RSTART + 9, RLENGTH - 9) }
    !/"violations":0/ { failed++ }
    END { printf "%d games, %d rounds, %d failed, %d s\n", games, rounds, failed, seconds }'
exit $status
