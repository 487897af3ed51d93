#!/usr/bin/env bash
# pixmora-convert links the file formats and the DOS files, never the editor: its
# binary holds none of the editor's screen texts.
# convert_links_no_editor_test.sh PIXMORA-CONVERT
set -euo pipefail
convert=$1
[[ -x $convert ]] || { echo "FAIL: $convert is not a program"; exit 1; }
# A text the converter itself prints, so that the search below can find texts at all.
grep -aqF "a frame or set as an indexed PNG" "$convert" || { echo "FAIL: cannot read $convert's texts"; exit 1; }
for text in "SHAPES  & THINGS" "EXIT TO DOS" "|    LOAD  A SINGLE FRAME    |" "|  PATTERN PALETTE MISMATCH  |"; do
  if grep -aqF -- "$text" "$convert"; then
    echo "FAIL: $convert holds the editor's text \"$text\""
    exit 1
  fi
done
echo "pixmora-convert holds no editor screen text"
