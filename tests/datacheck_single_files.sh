#!/usr/bin/env bash
# The data checker takes single files and folders of files beside whole data
# folders, and prints the data's Windows-1251 names as UTF-8.
set -euo pipefail
source "$(dirname "$0")/datacheck_common.bash" "$1"

expect_line() {  # output, line
  grep -qF -- "$2" <<<"$1" || { echo "missing: $2"; echo "$1"; exit 1; }
}

# Files of each kind, and a folder of effects, pass.
"$checker" "$copy/levels/stage01/level_01.lev" "$copy/texts.dat" "$copy/txt/1/strings.txt" \
  "$copy/Sounds/find.ogg" "$copy/objects/apple.tga" "$copy/tree.txt" "$copy/effects" >/dev/null

# A Cyrillic file name reaches the report in UTF-8, in the whole folder and alone.
head -c 100 "$build/data/Sounds/find.ogg" > "$copy/Sounds/звук.ogg"
output=$("$checker" "$copy") && { echo "the checker passed a cut sound"; exit 1; }
expect_line "$output" 'FAIL Sounds/звук.ogg: does not decode as Ogg Vorbis'
output=$("$checker" "$copy/Sounds/звук.ogg") && { echo "the checker passed a cut sound alone"; exit 1; }
expect_line "$output" "FAIL $copy/Sounds/звук.ogg: does not decode as Ogg Vorbis"
rm "$copy/Sounds/звук.ogg"

# One level is read against the catalogue of the data folder above it.
level="$copy/levels/stage01/level_03.lev"
sed -i 's/name=tomato\r$/name=tomatoX\r/' "$level"
output=$("$checker" "$level") && { echo "the checker passed a damaged level"; exit 1; }
expect_line "$output" "FAIL $level: object 0: the catalogue has no tomatoX"

# A cut pack, an effect in a folder of effects, a file of no known kind.
size=$(stat -c %s "$copy/jpeg.dat")
truncate -s $((size - 3)) "$copy/jpeg.dat"
printf 'numparticle=99\r\n' > "$copy/effects/bad.par"
printf 'x' > "$copy/notes.bin"
output=$("$checker" "$copy/jpeg.dat" "$copy/effects" "$copy/notes.bin") && { echo "the checker passed damaged files"; exit 1; }
expect_line "$output" "FAIL $copy/jpeg.dat: "
expect_line "$output" "FAIL $copy/effects/bad.par: cell 99 is outside the 8 x 8 sheet"
expect_line "$output" "FAIL $copy/notes.bin: not a kind of file the checker reads"
echo "datacheck_single_files: ok"
