#!/usr/bin/env bash
# Two builds read and write games alike: each reads every built-in scenario and two large generated maps, plays a
# round and saves, and the saves must be the same bytes; then each reads the other's save and saves it again without
# playing, and those two must be the same bytes. A faster reader or writer thereby keeps the format, reads the old
# files and is read by the old code.
#   benchmarks/same_files.sh OLD_BUILD NEW_BUILD [ROUNDS]
# A build is a build folder, such as build/release, whose bin/ holds salient-autoplay.
set -euo pipefail
old=$1 new=$2 rounds=${3:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() { "$1/bin/salient-autoplay" "${@:3}" --seed 1 --rounds "$rounds" --save "$2" >/dev/null; }
# Reads a save and writes it back without playing.
again() { "$1/bin/salient-autoplay" "$2" --seed 1 --rounds 0 --save "$3" >/dev/null; }

games=()
while IFS= read -r -d '' game; do
    games+=("$game")
done < <(find "$new/share/salient/scenarios" -name '*.sav' -print0 | sort -z)

differ=0 count=0
compare() {
    local name=$1
    shift
    count=$((count + 1))
    play "$old" "$work/old.sav" "$@"
    play "$new" "$work/new.sav" "$@"
    again "$old" "$work/new.sav" "$work/new_by_old.sav"
    again "$new" "$work/old.sav" "$work/old_by_new.sav"
    if ! cmp -s "$work/old.sav" "$work/new.sav"; then
        echo "$name: the saves differ"
        differ=1
    elif ! cmp -s "$work/new_by_old.sav" "$work/old_by_new.sav"; then
        echo "$name: a save read by the other build is written back differently"
        differ=1
    fi
}
for game in "${games[@]}"; do
    compare "${game##*/scenarios/}" "$game"
done
compare "280x200, 24 sides" --generate 280x200 --players 24
compare "300x300, 8 sides, islands" --generate 300x300 --players 8 --islands
((differ)) || echo "the same bytes from both builds for $count games"
exit $differ
