#!/usr/bin/env bash
# The data checker names the causes of silent damage, each before the levels
# it empties: tables in another encoding or with other line ends, sample,
# background and picture names that match only when letter case is ignored,
# and a catalogue or tree that leaves the levels nothing to find.
set -euo pipefail
source "$(dirname "$0")/datacheck_common.bash" "$1"

# Every expected line comes before the first failure of a level.
expect_before_levels() {
  local output expected at first
  output=$("$checker" "$copy") && { echo "the checker passed damaged data"; exit 1; }
  first=$(grep -n -m1 '^FAIL levels/' <<<"$output" | cut -d: -f1)
  for expected in "$@"; do
    at=$(grep -nF -m1 -- "$expected" <<<"$output" | cut -d: -f1) || { echo "missing: $expected"; echo "$output"; exit 1; }
    [ -z "$first" ] || [ "$at" -lt "$first" ] || { echo "after the levels: $expected"; echo "$output"; exit 1; }
  done
}

fresh_copy() {
  rm -rf "${copy:?}"/*
  cp -r "$build/data/." "$copy"
}

# A table in UTF-8, a level with LF line ends, and names in another letter case.
iconv -f UTF-16LE -t UTF-8 "$build/data/txt/2/strings.txt" | sed '1s/^\xEF\xBB\xBF//' >"$copy/txt/2/strings.txt"
sed -i 's/\r$//' "$copy/levels/stage02/level_01.lev"
mv "$copy/Sounds/find.ogg" "$copy/Sounds/FIND.OGG"
mv "$copy/backs/garden.jpg" "$copy/backs/GARDEN.JPG"
sed -i 's/^\tapple=apple\.tga\r$/\tapple=APPLE.TGA\r/' "$copy/gameobjs.txt"
expect_failures \
  'FAIL txt/2/strings.txt: no UTF-16LE byte-order mark' \
  'FAIL levels/stage02/level_01.lev: does not end with CR LF'
expect_before_levels \
  'FAIL Sounds/FIND.OGG: should be named find.ogg, the name the game plays: the names match only when letter case is ignored' \
  'FAIL backs/GARDEN.JPG: should be named garden.jpg, the name levels/stage01/level_01.lev gives it (and ' \
  'FAIL gameobjs.txt: apple: APPLE.TGA should match objects/apple.tga, with .tga or .jpg in lower case to be loaded'

# Every picture name of the catalogue in capitals: no object has a picture.
fresh_copy
sed -i 's/=\([a-z0-9_]*\)\.tga\r$/=\U\1.TGA\r/' "$copy/gameobjs.txt"
expect_before_levels 'FAIL gameobjs.txt: no entry has a picture: every level is empty'

# An empty catalogue, and a tree without the catalogue's groups.
fresh_copy
printf '\r\n' >"$copy/gameobjs.txt"
expect_before_levels 'FAIL gameobjs.txt: holds no objects' 'FAIL gameobjs.txt: no entry has a picture: every level is empty'
fresh_copy
printf '[root/]\r\n\tnothing\r\n[/root]\r\n' >"$copy/tree.txt"
expect_before_levels "FAIL tree.txt: holds none of the catalogue's groups: no level that finds a group has targets"
echo "datacheck_names: ok"
