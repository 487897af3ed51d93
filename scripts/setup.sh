#!/usr/bin/env bash
# Installs from Debian what Pixmora needs, and only what is missing (the package lists
# are refreshed only then). Non-interactive; uses sudo when not run as root.
#   setup.sh run    what building and running the editor needs (scripts/run.sh)
#   setup.sh web    what building the editor for the browser needs (scripts/web.sh)
#   setup.sh test   that and what the tests need (scripts/test.sh; the default)
set -euo pipefail

RUN_PACKAGES=(
  g++ make cmake pkg-config        # the build
  libsdl2-dev libpng-dev zlib1g-dev
  libgif-dev                       # pixmora-convert gif writes animated GIFs with giflib
  libx11-dev libxext-dev libxi-dev # the window's pictures and pointer events go to and from an X server directly
  console-setup-linux              # the VGA console fonts compiled into the program
  dpkg-dev                         # cpack -G DEB: dpkg-shlibdeps finds the package's libraries
)
WEB_PACKAGES=(
  emscripten node-acorn python3    # the web build (its optimizer parses with acorn); serving it
)
TEST_PACKAGES=(
  libgtest-dev                     # the unit and scenario tests
  clang libclang-rt-dev            # the fuzz build (libFuzzer)
  xvfb xauth xdotool x11-apps      # the window test: a display, keys, xwd screenshots
  x11-utils                        # the full-screen test: xprop reads the window's frame
  openbox                          # the full-screen test: a window manager grants it
  netpbm perl                      # turning the window test's screenshot into a PNG
  desktop-file-utils man-db groff-base  # the install test: entry, man pages
  shared-mime-info xdg-utils libglib2.0-bin  # the install test: the MIME type as GIO sees it
  lintian                          # the install test: Debian's check of the package
  appstream                        # the install test: appstreamcli validates the metainfo
  chromium chromium-driver python3-selenium  # the web build's test in a headless browser
  imagemagick python3-pil          # pixmora-convert's pictures re-saved by other tools
)

case ${1:-test} in
  run) PACKAGES=("${RUN_PACKAGES[@]}") ;;
  web) PACKAGES=("${RUN_PACKAGES[@]}" "${WEB_PACKAGES[@]}") ;;
  test) PACKAGES=("${RUN_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) echo "usage: setup.sh [run|web|test]" >&2; exit 2 ;;
esac

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if (( ${#missing[@]} == 0 )); then
  exit 0
fi

SUDO=()
if (( EUID != 0 )); then SUDO=(sudo); fi
echo "setup: installing ${missing[*]}"
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
