#!/usr/bin/env bash
# The generator given a relative output folder writes everything there,
# levels included, and leaves nothing in its temporary folder.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name="out-$$"
(cd "$work" && "$build/tools/glimmer-datagen" "$name" >/dev/null)
ls "$work/$name"/levels/stage01/*.lev >/dev/null || { echo "no levels in the relative output folder"; exit 1; }
if ls -d /tmp/glimmer_levels*/"$name" >/dev/null 2>&1; then
  echo "levels were written under the temporary folder"; exit 1
fi
