#!/usr/bin/env bash
# Builds the fuzzers and runs each door's in turn, starting from the inputs in tests/fixtures/doors/. What a fuzzer
# learns stays in build/fuzz/corpus/, and whatever it finds is left there as a crash file, to be added to the
# fixtures once mended.
#   tools/scripts/fuzz.sh [SECONDS_EACH [DOOR...]]      DOOR: game_file, mod_file, message, server_request, server_answer or room_frame
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/scripts/prepare.sh
seconds=${1:-600}
shift || true
doors=("${@:-game_file mod_file message server_request server_answer room_frame}")

install_missing_packages
build fuzz

found=()
export SDL_AUDIODRIVER=dummy ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer || true)
for door in ${doors[*]}; do
    corpus=build/fuzz/corpus/$door
    mkdir -p "$corpus"
    echo "$door: $seconds s"
    build/fuzz/bin/${door}_fuzzer -max_total_time="$seconds" -timeout=60 -rss_limit_mb=3072 -print_final_stats=1 \
        -artifact_prefix="$corpus/../$door-" "$corpus" "tests/fixtures/doors/${door}s" 2>&1 | grep -E '^(stat::|==|SUMMARY)' || true
    if ls "build/fuzz/corpus/$door-"* >/dev/null 2>&1; then
        found+=("$door")
    fi
done
if [ ${#found[@]} -gt 0 ]; then
    echo "Findings for ${found[*]} are in build/fuzz/corpus/" >&2
    exit 1
fi
