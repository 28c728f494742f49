#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the sources of the release build, or over the files given.
#   tools/scripts/tidy.sh [-j JOBS] [FILE...]
# Uses clang-tidy 16, the first whose parser takes C++20's aggregates built from parentheses. The compile commands
# lose their precompiled header, which clang cannot read; every source includes what it needs anyway.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/scripts/prepare.sh

jobs=3
if [ "${1:-}" = -j ]; then
    jobs=$2
    shift 2
fi

install_missing_packages
[ -f build/release/compile_commands.json ] || cmake --preset release --log-level=WARNING
mkdir -p build/tidy
sed -E 's| -Winvalid-pch||; s| -include [^ ]*/cmake_pch\.hxx||' build/release/compile_commands.json \
    >build/tidy/compile_commands.json

if [ $# -eq 0 ]; then
    set -- $(git ls-files 'src/*.cpp' 'tools/*.cpp')
fi
printf '%s\n' "$@" | xargs -P "$jobs" -n 4 clang-tidy-16 -p build/tidy --quiet --warnings-as-errors='*' 2>/dev/null
