#!/usr/bin/env bash
# The data checker names a level object the catalogue lacks, a value outside
# its field and a catalogue picture that does not load.
set -euo pipefail
source "$(dirname "$0")/datacheck_common.bash" "$1"
level="$copy/levels/stage01/level_03.lev"
sed -i 's/name=tomato\r$/name=tomatoX\r/; s/^screenx=0.00\r$/screenx=0.90\r/' "$level"
rm "$copy/objects/kite.tga"
expect_failures \
  'FAIL levels/stage01/level_03.lev: object 0: the catalogue has no tomatoX' \
  'FAIL levels/stage01/level_03.lev: screenx 0.9 outside 0..0.5' \
  'FAIL gameobjs.txt: kite: picture kite.tga does not load'
echo "datacheck_levels: ok"
