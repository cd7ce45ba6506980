#!/usr/bin/env bash
# The data checker names levels whose targets cannot all be found: a select
# name of two objects, too few differences, a target not drawn where it
# stands, a picture left without a pair, and Solitaire piles with an odd
# count or no open pair.
set -euo pipefail
source "$(dirname "$0")/datacheck_common.bash" "$1"
levels="$copy/levels/stage01"
sed -i 's/ name=cup\r$/ name=fork\r/' "$levels/level_04.lev"
sed -i 's/^targetnumber=5\r$/targetnumber=20\r/' "$levels/level_02.lev"
sed -i 's/ name=apple\r$/ name=cherry\r/' "$levels/level_01.lev"
sed -i 's/ name=hat\r$/ name=duck\r/' "$levels/level_06.lev"
sed -i 's/ name=soliter_joker\r$/ name=soliter_place\r/' "$levels/level_08.lev"
expect_failures \
  'FAIL levels/stage01/level_04.lev: select1 fork names 2 objects' \
  'FAIL levels/stage01/level_01.lev: target 0 cherry is not drawn at its position' \
  'FAIL levels/stage01/level_02.lev: only 12 of 20 differences can be chosen' \
  'FAIL levels/stage01/level_06.lev: 3 objects show the picture of duck: one is left without a pair' \
  'FAIL levels/stage01/level_08.lev: 23 objects to remove in pairs'

# The top layer of the piles made of six different pictures, the joker a drum.
cp "$build/data/levels/stage01/level_08.lev" "$levels/level_08.lev"
perl -pi -e 's/ name=(shell|starfish|boat)\r$/" name=" . (++$seen{$1} == 2 ? {shell => "yoyo", starfish => "rocket", boat => "dice"}->{$1} : $1) . "\r"/e; s/ name=soliter_joker\r$/ name=drum\r/' "$levels/level_08.lev"
expect_failures 'FAIL levels/stage01/level_08.lev: no open pair at the start'
echo "datacheck_rules: ok"
