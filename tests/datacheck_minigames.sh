#!/usr/bin/env bash
# The data checker names mini-game keys out of range, a phrase beyond its
# limits, a figure picture and a board picture that do not load.
set -euo pipefail
source "$(dirname "$0")/datacheck_common.bash" "$1"
stage="$copy/levels/stage01"
sed -i 's/^mg_sizex=6\r$/mg_sizex=11\r/; s/^mg_numfigures=12\r$/mg_numfigures=14\r/' "$stage/level_09.lev"
sed -i 's/^mg_tex=mg_harbour.jpg\r$/mg_tex=mg_nowhere.jpg\r/; s/^mg_scale_number=.*\r$/mg_scale_number=-1\r/' "$stage/level_10.lev"
sed -i 's/^mg_str=.*\r$/mg_str=TOO  MANY SPACES\r/' "$stage/level_05.lev"
# The text table's phrase overrides the level's own: the damaged one must show.
for language in 1 2; do
  printf '\xff\xfe' >"$copy/txt/$language/mgstrings.txt"
done
rm "$copy/minigames/fig_duck.tga"
expect_failures \
  'FAIL levels/stage01/level_09.lev: mg_sizex 11 outside 3..8' \
  'FAIL levels/stage01/level_09.lev: mg_numfigures 14 outside 0..12' \
  'FAIL levels/stage01/level_09.lev: figure fig_duck.tga does not load' \
  'FAIL levels/stage01/level_10.lev: picture mg_nowhere.jpg does not load' \
  'FAIL levels/stage01/level_10.lev: mg_scale_number=-1 outside 0..2' \
  'FAIL levels/stage01/level_05.lev (txt/2/): phrase "TOO  MANY SPACES" breaks the limits'
echo "datacheck_minigames: ok"
