#!/usr/bin/env bash
# The data checker passes the generated font and effects and reports damaged ones.
set -euo pipefail
build=$1
check=$build/tools/glimmer-datacheck
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$check" "$build/data" >/dev/null

cp -r "$build/data" "$work/data"
printf 'numparticle=99\r\nparfrequency=1e9\r\n' >"$work/data/effects/click.par"
rm "$work/data/effects/miss.par"
out=$("$check" "$work/data" || true)
grep -q 'no definition for the effect "miss"' <<<"$out"
grep -q 'click: cell 99 is outside' <<<"$out"
grep -q 'click: parfrequency 1e+09' <<<"$out"
echo "datacheck reports damaged effects"
