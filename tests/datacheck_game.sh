#!/usr/bin/env bash
# The data checker names what a player would meet in the game as a whole: a
# stage of more levels than the player data keeps, a stage ending on a level
# whose comic start needs a missing file, a mode and a mini-game kind the
# game never plays, a FindGroup task that does not name its group, gallery
# and credits entries without a portrait, and a text the game asks for that
# the tables lack.
set -euo pipefail
source "$(dirname "$0")/datacheck_common.bash" "$1"

levels="$copy/levels"
cp "$levels/stage01/level_10.lev" "$levels/stage01/level_11.lev"
last=$(ls "$levels/stage02" | grep -c '^level_.*\.lev$')
sed -i 's/^gamemode=.*\r$/gamemode=6\r/' "$levels/stage02/level_0$last.lev"
sed -i 's/^gamemode=7\r$/gamemode=5\r/' "$levels"/stage*/level_*.lev
sed -i 's/^mg_type=2\r$/mg_type=1\r/' "$levels"/stage*/level_*.lev
edit_utf16 "$copy/txt/2/comics.txt" 's/^task=Find all the fruit hidden in the garden\.\r$/task=Find every object of the group.\r/'
edit_utf16 "$copy/txt/2/persdesc.txt" 's/^persname=Greta\r$/persname=Wren\r/'
edit_utf16 "$copy/txt/1/credits.txt" 's/^persname=Oswald\r$/persname=Osric\r/'
edit_utf16 "$copy/txt/2/tips.txt" '/^tipname1=/d'
expect_failures \
  'FAIL levels/stage01: 11 levels: the player data keeps 10 a stage' \
  "FAIL levels/stage02/level_0$last.lev: SwapSides level: its comic start shows levels/stage02/level_0$((last + 1)).lev, which is not there" \
  'FAIL levels: no level of the mode Solitaire in the game' \
  'FAIL levels: no MiniGame level of the kind SwapPieces in the game' \
  'FAIL txt/2/comics.txt: the task of levels/stage01/level_01.lev does not name its group fruit' \
  'FAIL txt/2/persdesc.txt: entry 5: Wren has no portrait in pers.txt' \
  'FAIL txt/1/credits.txt: entry 4: Osric has no portrait in pers.txt' \
  'FAIL txt/2/: no text tipname1, which the game asks for'
echo "datacheck_game: ok"
