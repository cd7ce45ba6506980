#!/usr/bin/env bash
# The data checker names a scene whose task lines differ from its stage's
# level files, a goto without its label, a portrait that does not load and
# an opening scene marker read as a closing one.
set -euo pipefail
source "$(dirname "$0")/datacheck_common.bash" "$1"

tasks=$(iconv -f UTF-16LE -t UTF-8 "$copy/txt/2/comics.txt" | sed -n '/\[scene0\/\]/,/\[\/scene0\]/p' | grep -c '^task=')
edit_utf16 "$copy/txt/2/comics.txt" '0,/^task=/{/^task=/d}; s/^goto=s1go\r$/goto=nowhere\r/'
edit_utf16 "$copy/txt/1/comics.txt" 's/^\[scene0\/\]\r$/[sc0\/]\r/'
rm "$copy/pers/pers_pip.tga"
levels=$(ls "$copy/levels/stage01" | grep -c '^level_.*\.lev$')
expect_failures \
  "FAIL txt/2/comics.txt: scene 0 has $((tasks - 1)) task lines, but stage01 has $levels level files" \
  'FAIL txt/2/comics.txt: scene 0: goto nowhere has no label in its scene' \
  'FAIL pers/pers_pip.tga: portrait of Pip does not load' \
  'FAIL txt/1/comics.txt: scene 666: ' \
  "FAIL txt/1/comics.txt: scene 0 has 0 task lines, but stage01 has $levels level files"
echo "datacheck_comics: ok"
