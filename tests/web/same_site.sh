#!/usr/bin/env bash
# Builds the web page's site a second time, in a fresh build folder at another path, and checks
# that it is the same site as the one given, file for file and byte for byte.
#   tests/web/same_site.sh SOURCE SITE
set -euo pipefail
source=$1 site=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
build="$scratch/another build"
cmake -S "$source" -B "$build" -G "Unix Makefiles" --toolchain "$source/cmake/wasm32.cmake" \
  -DCMAKE_BUILD_TYPE=MinSizeRel -DZELVO_TESTS=OFF >/dev/null
cmake --build "$build" --target site -j 4 >/dev/null
diff -r "$site" "$build/site"
echo "$(find "$site" -type f | wc -l) files, the same bytes in both builds"
