#!/usr/bin/env bash
# The linker keeps calls from going up the layers; this keeps includes from doing so.
set -euo pipefail
cd "$(dirname "$0")/../.."

layers=(engine 'model|content|localisation' 'battlefield|turns' ai 'ui|menus|online|editor'
        'battlefield/view|ui/widgets|app')
status=0
for ((low = 0; low < ${#layers[@]} - 1; low++)); do
    above=$(IFS='|'; echo "${layers[*]:low+1}")
    if git grep -nE "#include \"($above)/" -- src | grep -E "^src/(${layers[low]})/" | grep -vE "^src/(${layers[-1]})/"; then
        status=1
    fi
done
# The server stands beside the game: it uses the engine and the model alone, and nothing of the game uses it.
if git grep -nE '#include "[a-z_]+/' -- src/server | grep -vE '#include "(engine|model|server)/'; then
    status=1
fi
if git grep -nE '#include "server/' -- src | grep -vE '^src/server/'; then
    status=1
fi
[ $status -eq 0 ] || echo "The lines above include a higher layer." >&2
exit $status
