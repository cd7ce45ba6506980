#!/usr/bin/env bash
# The data checker passes on the generated folder and names a damaged pack.
set -euo pipefail
build=$1
checker="$build/tools/glimmer-datacheck"
"$checker" "$build/data" >/dev/null

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r "$build/data/." "$copy"

# The game loads one language: 600 more tips in each language fit its table.
for language in 1 2; do
  for i in $(seq 600); do printf 'tip%d=v\r\n' "$i"; done | iconv -f ascii -t utf-16le >> "$copy/txt/$language/tips.txt"
done
output=$("$checker" "$copy") || { echo "the checker refused languages that each fit the table: $output"; exit 1; }

size=$(stat -c %s "$copy/targa.dat")
truncate -s $((size - 3)) "$copy/targa.dat"
if output=$("$checker" "$copy"); then
  echo "the checker passed a truncated pack"; exit 1
fi
grep -q '^FAIL targa.dat: ' <<<"$output" || { echo "no failure line for targa.dat: $output"; exit 1; }

printf 'x=1\n' > "$copy/settings.txt"
output=$("$checker" "$copy") || true
grep -q '^FAIL settings.txt: ' <<<"$output" || { echo "no failure line for settings.txt: $output"; exit 1; }
head -c 100 "$build/data/Sounds/find.ogg" > "$copy/Sounds/find.ogg"
output=$("$checker" "$copy") || true
grep -q '^FAIL Sounds/find.ogg: ' <<<"$output" || { echo "no failure line for Sounds/find.ogg: $output"; exit 1; }
echo "datacheck: ok"
