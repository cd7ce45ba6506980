#!/usr/bin/env bash
# The data checker names a language that lacks a text the game-play screen shows.
set -euo pipefail
source "$(dirname "$0")/datacheck_common.bash" "$1"
rm "$copy/txt/2/strings.txt"
output=$("$checker" "$copy") || true
grep -q '^FAIL txt/2/: no text for the game-play key "ready"' <<<"$output" || { echo "no failure for the missing tip: $output"; exit 1; }
if grep -q '^FAIL txt/1/' <<<"$output"; then echo "the whole language was blamed: $output"; exit 1; fi
echo "datacheck_play_loop: ok"
