#!/usr/bin/env bash
# The generated demo data passes the data checker. Usage: datacheck.sh BUILD_DIR
set -euo pipefail
SDL_VIDEODRIVER=offscreen GLIMMER_MESSAGEBOX=stderr "$1/tools/glimmer-datacheck" "$1/data"
