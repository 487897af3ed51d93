#!/usr/bin/python3
"""The web build's idle CPU beside its floor, in the same headless Chromium.

bench/web_idle.py [SITE_DIR]   (default build/web; make it with scripts/web.sh build)

Loads the editor, ends its intro and leaves it idle on the main screen (the cursor
blinks), and measures the processor time of the whole browser (every process below
chromedriver: browser, renderer, GPU and utility processes) over 10 s; then the same
for a bare page that draws only the cursor's 6x6 cell at the same times
(bench/web/blink.html). Each is measured three times, alternately, in a fresh browser.
Target: the editor at most 1.3 times the bare page.

The page's ready time is the intro's first picture on the canvas, after the page load
began (window.pixmora.readyAtMs); its floor is the bare page's first picture on its
canvas (window.firstPictureMs). Both are taken from loads in a fresh browser each,
alternately, STARTS times. Target: at most 1.5 times the floor.
"""

import os
import shutil
import statistics
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'web'))
import browser_test  # noqa: E402  (the test's browser start, server and key helpers)

SECONDS = 10
ROUNDS = 3
STARTS = 9
TICKS = os.sysconf('SC_CLK_TCK')


def descendants(pid):
    children = {}
    for entry in os.listdir('/proc'):
        if not entry.isdigit():
            continue
        try:
            with open('/proc/%s/stat' % entry) as f:
                fields = f.read().rsplit(')', 1)[1].split()
            children.setdefault(int(fields[1]), []).append(int(entry))
        except OSError:
            pass
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        todo.extend(children.get(p, []))
    return found


def cpu_seconds(pid):
    total = 0
    for p in descendants(pid):
        try:
            with open('/proc/%d/stat' % p) as f:
                fields = f.read().rsplit(')', 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime, stime
        except OSError:
            pass
    return total / TICKS


def measure(url, editor):
    downloads = tempfile.mkdtemp(prefix='pixmora-bench-')
    driver, profile = browser_test.start_browser(downloads)
    try:
        driver.get(url)
        if editor:
            browser_test.wait_for(driver, 'return !!(window.pixmora && window.pixmora.ready)', 'the intro')
            driver.execute_script('window.pixmora.askBeforeLeaving = false;')
            browser_test.play(driver, 'key Space')
        time.sleep(2)  # the load's own work is over
        pid = driver.service.process.pid
        start = cpu_seconds(pid)
        time.sleep(SECONDS)
        return (cpu_seconds(pid) - start) / SECONDS
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(downloads, ignore_errors=True)


def first_picture_ms(url, script):
    """The page's first picture after its load began, in a fresh browser."""
    downloads = tempfile.mkdtemp(prefix='pixmora-bench-')
    driver, profile = browser_test.start_browser(downloads)
    try:
        driver.get(url)
        return browser_test.wait_for(driver, script, 'the first picture')
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(downloads, ignore_errors=True)


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build', 'web'))
    floor_dir = tempfile.mkdtemp(prefix='pixmora-blink-')
    for name in ('blink.html', 'blink.js'):
        shutil.copy(os.path.join(ROOT, 'bench', 'web', name), floor_dir)
    shutil.copy(os.path.join(site, 'page.css'), floor_dir)
    editor_server, editor_origin = browser_test.serve(site)
    floor_server, floor_origin = browser_test.serve(floor_dir)
    editor, floor, ready, bare = [], [], [], []
    try:
        for _ in range(STARTS):
            ready.append(first_picture_ms(editor_origin + '/', 'return window.pixmora && window.pixmora.readyAtMs;'))
            bare.append(first_picture_ms(floor_origin + '/blink.html', 'return window.firstPictureMs;'))
        for _ in range(ROUNDS):
            editor.append(measure(editor_origin + '/', True))
            floor.append(measure(floor_origin + '/blink.html', False))
    finally:
        editor_server.shutdown()
        floor_server.shutdown()
        shutil.rmtree(floor_dir, ignore_errors=True)
    print('intro\'s first picture on the canvas after the page load began: median %.0f ms (%s)' %
          (statistics.median(ready), ', '.join('%.0f' % r for r in ready)))
    print('bare page\'s first picture on its canvas: median %.0f ms (%s)' %
          (statistics.median(bare), ', '.join('%.0f' % r for r in bare)))
    print('ready ratio: %.2f (target at most 1.5)' % (statistics.median(ready) / statistics.median(bare)))
    size = sum(os.path.getsize(os.path.join(site, n)) for n in ('pixmora.wasm', 'pixmora.js'))
    print('pixmora.wasm + pixmora.js: %d bytes (target under 2 MB)' % size)
    print('idle main screen: %s of a core (median %.1f %%)' %
          (', '.join('%.1f %%' % (100 * s) for s in editor), 100 * statistics.median(editor)))
    print('bare page drawing the blink: %s of a core (median %.1f %%)' %
          (', '.join('%.1f %%' % (100 * s) for s in floor), 100 * statistics.median(floor)))
    print('ratio: %.2f (target at most 1.3)' % (statistics.median(editor) / statistics.median(floor)))


if __name__ == '__main__':
    main()
