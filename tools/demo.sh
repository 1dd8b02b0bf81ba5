#!/usr/bin/env bash
# make demo: runs the demo in the given build folder and says where its pictures are.
set -euo pipefail
build=${1:-build}
out=$PWD/out/demo
mkdir -p "$out"
if [ -x "$build/zylhost" ] && [ -f docs/demo/demo.zyl ]; then
  JUCE_FONT_PATH=/usr/share/fonts/truetype/dejavu "$build/zylhost" docs/demo/demo.zyl
  echo "demo: pictures in docs/demo/ (see the script docs/demo/demo.zyl)"
else
  JUCE_FONT_PATH=/usr/share/fonts/truetype/dejavu "$build/tools/demo/zyldemo" "$out"
fi
