#!/usr/bin/env bash
# Self-play in realtime rooms on a server of its own: for each seed, three members play a scenario to its end or to
# the round limit, one member's connection is cut now and then and comes back on its seat, and from the round given the
# host leaves for good the moment that member is back, before it has handed over its game, so that another member hosts
# and hands it over. Prints each round's line as the round ends and each game's totals, and fails if any members
# disagree or a game stalls.
#   tools/scripts/room_play.sh [SEEDS [ROUNDS [SCENARIO [LEAVE_ROUND [PRESET]]]]]
set -euo pipefail
cd "$(dirname "$0")/../.."
seeds=${1:-3} rounds=${2:-30} scenario=${3:-Operation Overlord 1944} leave=${4:-8} build=build/${5:-release}
file="$build/share/salient/scenarios/Standalone Scenarios/$scenario.sav"

data=$(mktemp -d)
port=$((20000 + RANDOM % 20000))
"$build/bin/salient-server" --port "$port" --address 127.0.0.1 --data "$data" --password-iterations 1000 \
    >"$data/server.log" 2>&1 &
server=$!
trap 'kill $server; rm -rf "$data"' EXIT
sleep 1

failed=0
for seed in $(seq 1 "$seeds"); do
    echo "game $seed"
    lines="$data/game$seed.jsonl"
    if ! "$build/bin/salient-autoplay" "$file" --seed "$seed" --rounds "$rounds" --room "127.0.0.1:$port" \
        --members 3 --cut-member 2 --host-leaves "$leave" 2>"$data/game$seed.log" | tee "$lines"; then
        failed=1
        totals=$(tail -n 1 "$lines")
        if stall=$(grep -o '"stalled":{[^}]*}' <<<"$totals"); then
            echo "game $seed failed: it stalled, $stall" >&2
        else
            echo "game $seed failed" >&2
        fi
        grep -v '^20' "$data/game$seed.log" | head -n 5 >&2 || true
    fi
done
exit $failed
