#!/usr/bin/env bash
# The web build's test: builds the page from this desktop build's font tables and
# PMAUX.PM (scripts/web.sh build), then drives it in headless Chromium against
# pixmora-replay (browser_test.py).
#   web_test.sh BUILD_DIR   (the desktop build: its pixmora-replay, fonts, PMAUX.PM)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=$(cd "$1" && pwd)

WEB_HOST_BUILD=$BUILD WEB_BUILD=$BUILD/web-build WEB_OUT=$BUILD/web JOBS=${JOBS:-4} \
  bash "$ROOT/scripts/web.sh" build
# Debian's Selenium is a module of the system's Python.
exec /usr/bin/python3 "$ROOT/tests/web/browser_test.py" "$BUILD/web" "$BUILD/pixmora-replay" "$BUILD/web-test-out"
