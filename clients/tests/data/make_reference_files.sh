#!/usr/bin/env bash
# Rebuilds the reference files of this folder with shapelib and pxlib (libshp-dev, pxlib-dev).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tool="$(mktemp -d)/make_reference_files"
c++ -std=c++17 -Wall -Wextra -o "$tool" "$here/make_reference_files.cpp" -lshp -lpx
"$tool" "$here"
rm -rf "$(dirname "$tool")"
