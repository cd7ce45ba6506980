#!/usr/bin/env bash
# The game and the editor play sound and never make it: neither links the
# Ogg Vorbis encoder.
set -euo pipefail
build=$1
for program in glimmerbrook glimmerbrook-editor; do
  if readelf -d "$build/$program" | grep -q 'libvorbisenc'; then
    echo "$program links libvorbisenc"; exit 1
  fi
done
