#!/usr/bin/env bash
# The data checker names a page the program needs that "menu.txt" does not
# reach, and a menu text that a language lacks.
set -euo pipefail
source "$(dirname "$0")/datacheck_common.bash" "$1"

utf8() { tail -c +3 "$1" | iconv -f utf-16le -t utf-8; }
utf16() { { printf '\xff\xfe'; iconv -f utf-8 -t utf-16le; } > "$1"; }

utf8 "$build/data/menu.txt" | grep -v '^options' | utf16 "$copy/menu.txt"
output=$("$checker" "$copy") || true
grep -q '^FAIL menu.txt: no page "options"' <<<"$output" || { echo "no failure for the lost page: $output"; exit 1; }

cp "$build/data/menu.txt" "$copy/menu.txt"
utf8 "$build/data/txt/1/strings.txt" | grep -v '^removeplayer=' | utf16 "$copy/txt/1/strings.txt"
output=$("$checker" "$copy") || true
grep -q '^FAIL txt/1/: no text "removeplayer"' <<<"$output" || { echo "no failure for the lost text: $output"; exit 1; }
echo "datacheck_menu: ok"
