#!/usr/bin/env bash
# Writes the convert_png fuzz target's seeds of the kinds other tools write, made with
# Debian's ImageMagick: text chunks, 16-bit colour, grey with alpha, interlacing, a
# palette with tRNS. Each seed is the target's four option bytes (subcommand and
# options, cell width, cell height, count) and then the PNG.
#   tests/fuzz/make_png_seeds.sh [OUT_DIR]   (default tests/fuzz/seeds/convert_png)
# The seeds are kept in the repository; run this again only to change them.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
OUT=${1:-$ROOT/tests/fuzz/seeds/convert_png}
# ImageMagick 6 by its Debian name first: a "convert" earlier on the PATH may be another.
IM=$(command -v convert-im6.q16 || command -v magick || command -v convert) ||
  { echo "make_png_seeds: ImageMagick is missing (apt-get install imagemagick)" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# Four EGA colours side by side, and a transparent band where a seed has alpha.
stripes() {  # width height, then more ImageMagick arguments
  local w=$1 h=$2
  shift 2
  "$IM" -size "${w}x$h" xc:'#0000AA' \
    -fill '#00AA00' -draw "rectangle $((w / 4)),0 $((w / 2 - 1)),$((h - 1))" \
    -fill '#FFFF55' -draw "rectangle $((w / 2)),0 $((3 * w / 4 - 1)),$((h - 1))" \
    -fill '#AA0000' -draw "rectangle $((3 * w / 4)),0 $((w - 1)),$((h - 1))" "$@"
}

# seed NAME OPTION_BYTES(4, as printf escapes) FORMAT(PNG24:, PNG48:, ...) stripes W H ARGS...
seed() {
  local name=$1 options=$2 format=$3
  shift 3
  # No time stamps (tIME, date texts): the same seeds on every run.
  "$@" -define png:exclude-chunks=date,time +set date:create +set date:modify "$format$WORK/$name.png"
  { printf "$options"; cat "$WORK/$name.png"; } >"$OUT/$name"
}
mkdir -p "$OUT"
seed tool_text_chunks '\x00\x00\x00\x00' PNG24: stripes 16 8 -set comment 'made for the fuzzer' \
  -set Title 'Pixmora seed' -set Description "$(printf 'a longer text %.0s' {1..40})"
seed tool_rgb_16bit '\x02\x00\x00\x00' PNG48: stripes 48 32 -fill '#555555' -draw 'point 5,5'
seed tool_rgba_16bit '\x02\x00\x00\x00' PNG64: stripes 16 8 -alpha set -channel A -fx 'i<4?0:1' +channel
seed tool_grey_alpha '\x02\x00\x00\x00' PNG: stripes 16 8 -colorspace Gray -alpha set -channel A -fx 'i<4 && j<4?0:1' +channel \
  -define png:color-type=4 -define png:bit-depth=8
seed tool_interlaced '\x00\x00\x00\x00' PNG24: stripes 48 32 -interlace PNG
seed tool_palette_trns '\x00\x00\x00\x00' PNG8: stripes 16 8 -alpha set -channel A -fx 'i<4?0:1' +channel
seed tool_sheet_interlaced_palette '\x01\x08\x08\x04' PNG8: stripes 32 8 -alpha set -channel A -fx 'i<4 && j<4?0:1' +channel \
  -interlace PNG
# And the 63 bytes that once took 2 GB: a text chunk that declares 2,000,000,000 bytes.
{ printf '\0\0\0\0\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\0\0\0\0\x3a\x7e\x9b\x55'
  printf '\x77\x35\x94\x00tEXtComment\0xxxxxxxxxxxxxx'; } >"$OUT/tool_text_declares_2gb"
ls -l "$OUT"/tool_*
