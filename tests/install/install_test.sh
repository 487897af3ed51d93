#!/usr/bin/env bash
# The install: cmake --install into a temporary DESTDIR holds every file of the layout;
# the desktop entry (with its MIME types) and the AppStream metainfo validate, the MIME
# type tells the editor's frame and SET files from an unrelated .pic (xdg-mime over a
# MIME database of its own), the man pages render (and the
# editor's lists each key once), the icons have their sizes; the
# installed pixmora, started in an empty folder under Xvfb (on the X display's own way
# and on SDL's, from the installed module), shows the intro screen
# (its PMAUX.PM found in ../share/pixmora/ beside it) and quits with Q, Y; and
# cpack -G DEB makes a package of the same layout that declares SDL2, libpng and giflib,
# names the maintainer the build was given, and passes lintian without a warning or an
# informational tag (the screens' own spellings aside).
# Usage: install_test.sh BUILD_DIR OUTDIR
set -uo pipefail

BUILD=$(realpath -m "${1:?usage: install_test.sh BUILD_DIR OUTDIR}")
OUT=$(realpath -m "${2:?usage: install_test.sh BUILD_DIR OUTDIR}")
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
PREFIX=/opt/pixmora-install-test

fail() {
  echo "install test FAILED: $*" >&2
  exit 1
}

for tool in cmake cpack desktop-file-validate appstreamcli man dpkg-deb lintian perl update-mime-database xdg-mime gio; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (bash scripts/setup.sh installs it)"
done
rm -rf "$OUT"
mkdir -p "$OUT"
DEST=$OUT/dest
DESTDIR=$DEST cmake --install "$BUILD" --prefix "$PREFIX" >"$OUT/install.log" 2>&1 || fail "cmake --install failed (see $OUT/install.log)"
ROOT=$DEST$PREFIX

ICON_SIZES=(16 32 48 64 128 256)
FILES=(bin/pixmora bin/pixmora-replay lib/pixmora/back-ends/pixmora-sdl.so share/pixmora/PMAUX.PM share/applications/pixmora.desktop
       share/metainfo/org.example.pixmora.metainfo.xml share/mime/packages/pixmora.xml
       share/man/man1/pixmora.1.gz share/man/man1/pixmora-replay.1.gz
       share/doc/pixmora/copyright share/doc/pixmora/changelog.gz)
for size in "${ICON_SIZES[@]}"; do FILES+=("share/icons/hicolor/${size}x${size}/apps/pixmora.png"); done
if [[ -x $BUILD/pixmora-convert ]]; then
  FILES+=(bin/pixmora-convert share/man/man1/pixmora-convert.1.gz share/thumbnailers/pixmora.thumbnailer)
fi
for file in "${FILES[@]}"; do
  [[ -f $ROOT/$file ]] || fail "the install has no $file"
done
for program in pixmora pixmora-replay; do
  [[ -x $ROOT/bin/$program ]] || fail "bin/$program is not executable"
done
cmp -s "$ROOT/share/pixmora/PMAUX.PM" "$BUILD/PMAUX.PM" || fail "the installed PMAUX.PM is not the one the build drew"
echo "the install under $PREFIX holds ${#FILES[@]} files"

desktop-file-validate "$ROOT/share/applications/pixmora.desktop" || fail "the desktop entry does not validate"
# --strict: a warning fails too; --no-net: the screenshot's address is not fetched.
appstreamcli validate --no-net --strict "$ROOT/share/metainfo/org.example.pixmora.metainfo.xml" >"$OUT/appstream.log" 2>&1 ||
  fail "the AppStream metainfo does not validate: $(head -n 5 "$OUT/appstream.log")"
grep -q '<launchable type="desktop-id">pixmora.desktop</launchable>' "$ROOT/share/metainfo/org.example.pixmora.metainfo.xml" ||
  fail "the AppStream metainfo does not launch pixmora.desktop"
grep -qx 'Exec=pixmora %F' "$ROOT/share/applications/pixmora.desktop" || fail "the desktop entry does not pass the files to open"
grep -qx 'MimeType=image/x-pixmora-frame;application/x-pixmora-set;' "$ROOT/share/applications/pixmora.desktop" ||
  fail "the desktop entry names no MIME types"

# The MIME type, as a file manager sees it (GIO, through xdg-mime): the installed
# package in a MIME database of its own beside the system's definitions. A frame file,
# the frame file of a set and a SET file are known by their contents, whatever their
# names; an unrelated .pic, or one that only begins with the mark, is not claimed.
MIME=$OUT/mime-data
mkdir -p "$MIME/mime/packages" "$OUT/mime-files"
cp /usr/share/mime/packages/freedesktop.org.xml "$ROOT/share/mime/packages/pixmora.xml" "$MIME/mime/packages/"
update-mime-database "$MIME/mime" >"$OUT/mime.log" 2>&1 || fail "update-mime-database refuses the MIME type: $(head -n 3 "$OUT/mime.log")"
frame='\xfd\0\0\0\0\x0c\0\x02\0\x02\0\0\0\xc0\xc0\0\0\xc0\xc0'
printf "$frame" >"$OUT/mime-files/HERO.PIC"
printf "$frame" >"$OUT/mime-files/sprite"
printf '\xfd\0\0\0\0\x18\0\x02\0\x02\0\0\0\xc0\xc0\0\0\xc0\xc0\x02\0\x02\0\0\0\xc0\xc0\0\0\xc0\xc0' >"$OUT/mime-files/WALK.PIC"
{ printf '\xfd\0\0\0\0\x28\0\x02\0\x02\0\x02\0\x0a\0'; head -c 32 /dev/zero; } >"$OUT/mime-files/WALK.SET"
printf 'PICT picture, not a frame' >"$OUT/mime-files/OTHER.pic"
printf '\xfd\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b' >"$OUT/mime-files/MARKED.pic"
for case in HERO.PIC:image/x-pixmora-frame sprite:image/x-pixmora-frame WALK.PIC:image/x-pixmora-frame \
            WALK.SET:application/x-pixmora-set OTHER.pic:text/plain MARKED.pic:application/octet-stream; do
  file=${case%%:*} want=${case#*:}
  got=$(XDG_DATA_DIRS=$MIME XDG_DATA_HOME=$OUT/no-data-home XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$OUT/mime-files/$file")
  [[ $got == "$want" ]] || fail "xdg-mime takes $file for \"$got\", not $want"
done
echo "the MIME type knows a frame file, a set's frame file and a SET file by their contents, and claims no other .pic"

for size in "${ICON_SIZES[@]}"; do
  got=$(perl -e 'local $/; binmode STDIN; my $d = <STDIN>;
                 substr($d, 0, 8) eq "\x89PNG\r\n\x1a\n" or exit 1;
                 my ($w, $h) = unpack("NN", substr($d, 16, 8)); print "${w}x$h";' \
          <"$ROOT/share/icons/hicolor/${size}x${size}/apps/pixmora.png") || fail "the ${size}x${size} icon is not a PNG"
  [[ $got == "${size}x${size}" ]] || fail "the ${size}x${size} icon is $got"
done

PAGES=("$ROOT/share/man/man1/pixmora.1.gz" "$ROOT/share/man/man1/pixmora-replay.1.gz")
if [[ -f $ROOT/share/man/man1/pixmora-convert.1.gz ]]; then
  PAGES+=("$ROOT/share/man/man1/pixmora-convert.1.gz")
else
  PAGES+=("$HERE/../../docs/man/pixmora-convert.1")
fi
for page in "${PAGES[@]}"; do
  name=$(basename "${page%.gz}" .1)
  text=$(MANWIDTH=80 man -l "$page" 2>"$OUT/$name.man-errors") || fail "man -l $page failed"
  [[ -s $OUT/$name.man-errors ]] && fail "man -l $page warns: $(head -n 3 "$OUT/$name.man-errors")"
  for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES; do
    grep -q "^$section" <<<"$text" || fail "the page $name has no $section section"
  done
  grep -q "^$(tr '[:lower:]' '[:upper:]' <<<"$name")(1)" <<<"$text" || fail "the page $name has no title line"
done
# The page's KEYS name every key the editor answers, each in one entry only: each entry
# of the command list (read from its table) and the keys of the main loop and the
# window besides.
KEYS=($(sed -n 's/.*{.*"\[\([^]]*\)\].*/\1/p' "$HERE/../../src/core/command_list.h") Ctrl+Z Ctrl+Y Ctrl+O Ctrl+P Ctrl+N Alt+Enter F11)
(( ${#KEYS[@]} > 20 )) || fail "cannot read the command list's keys (${KEYS[*]})"
wrong=$(MANWIDTH=80 man -l "$ROOT/share/man/man1/pixmora.1.gz" 2>/dev/null | perl -e '
  my %tag; my $in = 0;
  while (<STDIN>) {
    $in = /^KEYS/ ? 1 : /^\S/ ? 0 : $in;
    next unless $in && /^ {7}(\S.*?)(?: {2,}|$)/;
    $tag{$_}++ for split /, /, $1;
  }
  my @missing = grep { !$tag{$_} } @ARGV;
  my @twice = grep { $tag{$_} > 1 } sort keys %tag;
  print "no entry for: @missing; " if @missing;
  print "more than one entry for: @twice" if @twice;' "${KEYS[@]}")
[[ -z $wrong ]] || fail "the KEYS of the page pixmora have $wrong"
echo "the desktop entry and the metainfo validate; the icons are ${ICON_SIZES[*]} pixels square; the man pages render"

# The installed program in an empty folder: the window test finds the intro, then Q, Y.
bash "$HERE/../window/window_test.sh" "$ROOT/bin/pixmora" "$OUT/window" || fail "the installed pixmora did not show the intro and quit"
# SDL's way, from the module installed in lib/pixmora/back-ends/.
PIXMORA_SDL=1 bash "$HERE/../window/window_test.sh" "$ROOT/bin/pixmora" "$OUT/window-sdl" ||
  fail "the installed pixmora did not show the intro through SDL and quit"

# The package: its files are the install's (under /usr), and it declares SDL2, libpng
# and giflib (pixmora-convert's GIFs).
(cd "$BUILD" && cpack -G DEB -B "$OUT/package" >"$OUT/cpack.log" 2>&1) || fail "cpack -G DEB failed (see $OUT/cpack.log)"
shopt -s nullglob
debs=("$OUT"/package/pixmora_*.deb)
(( ${#debs[@]} == 1 )) || fail "cpack made no pixmora_*.deb"
listing=$(dpkg-deb -c "${debs[0]}") || fail "dpkg-deb cannot read ${debs[0]}"
for file in "${FILES[@]}"; do
  grep -q " \./usr/$file\$" <<<"$listing" || fail "the package has no /usr/$file"
done
depends=$(dpkg-deb -f "${debs[0]}" Depends)
for library in libsdl2 libpng libgif; do
  grep -q "$library" <<<"$depends" || fail "the package does not declare $library (Depends: $depends)"
done
echo "the package $(basename "${debs[0]}") holds the same files and depends on: $depends"
maintainer=$(dpkg-deb -f "${debs[0]}" Maintainer)
want=$(sed -n 's/^PIXMORA_MAINTAINER:STRING=//p' "$BUILD/CMakeCache.txt")
[[ -n $maintainer && $maintainer == "$want" ]] || fail "the package's maintainer is \"$maintainer\", not \"$want\""

# Debian's own check of a package: not one error or warning, and no informational tag
# but for the screens' own spellings, which the program keeps as its texts are written.
KEPT_SPELLINGS=(Calulations Continous differrent Fuction helpfull)
lintian --fail-on error,warning --display-info --tag-display-limit 0 "${debs[0]}" >"$OUT/lintian.log" 2>&1 ||
  fail "lintian finds errors or warnings in the package: $(grep -E '^[EW]: ' "$OUT/lintian.log" | head -n 10)"
kept="spelling-error-in-binary ($(IFS='|'; echo "${KEPT_SPELLINGS[*]}")) "
# The sanitizer build is not hardened (the sanitizers check more themselves), so its
# package keeps lintian's hardening tags.
if grep -q '^PIXMORA_SANITIZE:BOOL=ON$' "$BUILD/CMakeCache.txt"; then
  kept="($kept|hardening-no-(bindnow|fortify-functions|relro) )"
fi
info=$(grep -E '^I: ' "$OUT/lintian.log" | grep -vE "^I: pixmora: $kept")
[[ -z $info ]] || fail "lintian has informational tags for the package: $(head -n 10 <<<"$info")"
echo "lintian finds no error, warning or informational tag in the package (the screens' spellings kept)"

# Without dpkg-shlibdeps (hidden in a mount namespace of its own) cpack must fail, not
# make a package that declares no dependencies. Skipped where namespaces are not allowed.
if unshare -m true 2>/dev/null; then
  tool=$(command -v dpkg-shlibdeps)
  (cd "$BUILD" && unshare -m sh -c 'mount --bind /dev/null "$1" && exec cpack -G DEB -B "$2"' sh "$tool" \
     "$OUT/package-without-shlibdeps" >"$OUT/cpack-without-shlibdeps.log" 2>&1) &&
    fail "cpack without dpkg-shlibdeps made a package (see $OUT/cpack-without-shlibdeps.log)"
  grep -q "dpkg-shlibdeps is missing" "$OUT/cpack-without-shlibdeps.log" ||
    fail "cpack without dpkg-shlibdeps failed without saying why (see $OUT/cpack-without-shlibdeps.log)"
  echo "without dpkg-shlibdeps cpack refuses to make the package"
else
  echo "skipped: cpack without dpkg-shlibdeps (no mount namespace here)"
fi
echo "install test passed"
