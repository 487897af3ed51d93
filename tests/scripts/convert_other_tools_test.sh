#!/usr/bin/env bash
# pixmora-convert's pictures re-saved by the tools people use come back byte for byte:
# ImageMagick (which reorders and trims the palette, and keeps the text chunks),
# Pillow (which keeps the palette's order and drops the text), and palettes optimised
# as GIMP does (Pillow's quantiser, and a palette put in reverse order, with no text).
# A frame and a set, each in the default palette and in one with changed colours.
# convert_other_tools_test.sh PIXMORA-CONVERT WORK-DIR
set -euo pipefail
CONVERT=$1
WORK=$2
rm -rf "$WORK"
mkdir -p "$WORK"
cd "$WORK"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

IM=$(command -v convert-im6.q16 || command -v magick || true)
[[ -n $IM ]] || { echo "FAIL: ImageMagick is not installed (scripts/setup.sh test installs it)"; exit 1; }
PY=
for candidate in /usr/bin/python3 python3; do
  if "$candidate" -c 'import PIL' 2>/dev/null; then PY=$candidate; break; fi
done
[[ -n $PY ]] || { echo "FAIL: Pillow is not installed (scripts/setup.sh test installs it)"; exit 1; }

# A sheet of two 12x8 frames in the colours of the default palette, the same in a
# palette whose attributes 1 and 6 are EGA colours the default palette lacks (36, 11).
"$PY" - <<'PY'
from PIL import Image
default = [(0,0,0),(0,0,170),(0,170,0),(0,170,170),(170,0,0),(170,0,170),(170,85,0),(170,170,170),
           (85,85,85),(85,85,255),(85,255,85),(85,255,255),(255,85,85),(255,85,255),(255,255,85),(255,255,255)]
im = Image.new("RGB", (24, 8))
for y in range(8):
    for x in range(24):
        im.putpixel((x, y), default[(x // 2 + y * 3) % 16])
im.save("sheet.png")
im.crop((0, 0, 12, 8)).save("frame.png")
changed = list(default)
changed[1], changed[6] = (255, 0, 0), (0, 170, 255)
im2 = Image.new("RGB", im.size)
for y in range(8):
    for x in range(24):
        im2.putpixel((x, y), changed[default.index(im.getpixel((x, y)))])
im2.save("sheet-changed.png")
PY
printf 'GIMP Palette\nName: changed\n#\n' > changed.gpl
for rgb in "0 0 0" "255 0 0" "0 170 0" "0 170 170" "170 0 0" "170 0 170" "0 170 255" "170 170 170" \
           "85 85 85" "85 85 255" "85 255 85" "85 255 255" "255 85 85" "255 85 255" "255 255 85" "255 255 255"; do
  echo "$rgb" >> changed.gpl
done

"$CONVERT" frame frame.png -o F.PIC
"$CONVERT" set sheet.png --cell 12x8 -o S.PIC
"$CONVERT" set sheet-changed.png --cell 12x8 --palette changed.gpl -o C.PIC

# Re-saves of IN.png as OUT-KIND.png.
resave() {  # in.png out-prefix
  "$IM" "$1" "$2-im.png"
  "$PY" - "$1" "$2" <<'PY'
import sys
from PIL import Image
source, prefix = sys.argv[1], sys.argv[2]
im = Image.open(source)
im.save(prefix + "-pil.png")
im.convert("RGB").quantize(colors=16).save(prefix + "-quant.png")
entries = len(im.getpalette()) // 3
im.remap_palette(list(reversed(range(entries)))).save(prefix + "-reversed.png")
PY
}

# Without the record a reordered palette's default colours go back to their own
# attributes, and the others to the free ones: that is exact for the default palette.
# The changed palette's two colours are checked where the record or the order stays.
check() {  # what, kinds, original frame file, command that reads the picture back (OUT given last)
  local what=$1 kinds=$2 original=$3
  shift 3
  for kind in $kinds; do
    local back="BACK${kind:0:2}.PIC"
    rm -f "$back" "${back%.PIC}.SET"
    if ! "$@" "$what-$kind.png" -o "$back" 2>"$what-$kind.err"; then
      fail "$what re-saved by $kind: refused: $(cat "$what-$kind.err")"
      continue
    fi
    cmp -s "$original" "$back" || fail "$what re-saved by $kind: the frame file differs"
    local set=${original%.PIC}.SET
    if [[ -f $set ]] && ! cmp -s "$set" "${back%.PIC}.SET"; then fail "$what re-saved by $kind: the SET file differs"; fi
  done
}

"$CONVERT" png F.PIC -o frame-default.png && resave frame-default.png frame-default
check frame-default "im pil quant reversed" F.PIC "$CONVERT" frame
"$CONVERT" png F.PIC --palette changed.gpl -o frame-changed.png && resave frame-changed.png frame-changed
check frame-changed "im pil" F.PIC "$CONVERT" frame
"$CONVERT" png S.PIC -o set-default.png && resave set-default.png set-default
check set-default "im pil quant reversed" S.PIC "$CONVERT" set --cell 12x8
"$CONVERT" png C.PIC -o set-changed.png && resave set-changed.png set-changed
check set-changed "im pil" C.PIC "$CONVERT" set --cell 12x8

# The set re-saved with its palette reversed has its background at attribute 0 again:
# its mask is the original's.
"$CONVERT" mask S.PIC -o CM.PIC
"$CONVERT" set set-default-reversed.png --cell 12x8 -o R.PIC 2>/dev/null
"$CONVERT" mask R.PIC -o RM.PIC
cmp -s CM.PIC RM.PIC || fail "the mask of the reversed set differs"

# The players' reading of the GIF's loop and of --transparent: --loop 1 writes no loop
# block (Pillow then gives no "loop"), --loop 3 repeats twice; attribute 0 (the frame's
# pixel 0, 0) is transparent in the GIF and the PNG for Pillow and for ImageMagick.
"$CONVERT" gif S.PIC -o once.gif --loop 1
"$CONVERT" gif S.PIC -o thrice.gif --loop 3
"$CONVERT" gif S.PIC -o clear.gif --transparent
"$CONVERT" png F.PIC -o clear.png --transparent
"$PY" - <<'PY' || fail "Pillow reads the loop count or the transparency otherwise"
from PIL import Image
assert "loop" not in Image.open("once.gif").info, Image.open("once.gif").info
assert Image.open("thrice.gif").info.get("loop") == 2, Image.open("thrice.gif").info
for name in ("clear.gif", "clear.png"):
    im = Image.open(name)
    assert im.getpixel((0, 0)) == 0 and im.convert("RGBA").getpixel((0, 0))[3] == 0, name
    assert im.convert("RGBA").getpixel((2, 0))[3] == 255, name
PY
for name in clear.gif clear.png; do
  alpha=$("$IM" "$name[0]" -alpha extract -format '%[fx:p{0,0}] %[fx:p{2,0}]' info:)
  [[ $alpha == "0 1" ]] || fail "ImageMagick reads the transparency of $name as \"$alpha\""
done

if (( failures > 0 )); then exit 1; fi
echo "every re-saved picture came back byte for byte"
