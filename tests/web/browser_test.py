#!/usr/bin/python3
"""The web build in a real headless Chromium, against pixmora-replay.

browser_test.py SITE_DIR REPLAY OUT_DIR

Serves SITE_DIR on 127.0.0.1, drives the page with Selenium as a person would (keys to
the canvas, clicks on it, the page's own buttons) and compares what the page shows and
keeps with what pixmora-replay shows and saves for the same keys: the screen dump byte
for byte, the canvas's pixels, the saved file byte for byte. Also: uploads of bad
names and sizes, and browser storage that is refused or full. Prints the figures the
web build is held to (time to the intro, size) and writes the canvas as PNG files into
OUT_DIR. Chromium and chromedriver are found on PATH or through PIXMORA_CHROMIUM and
PIXMORA_CHROMEDRIVER.
"""

import base64
import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

SCREEN_W, SCREEN_H = 640, 350
DUMP_BYTES = SCREEN_W * SCREEN_H + 16
READY_LIMIT_S = 10  # a limit for the test; the target (1 s) is reported, not enforced here

# Script lines and the keys Selenium sends for them.
KEYS = {
    'Space': ' ', 'Enter': Keys.ENTER, 'Esc': Keys.ESCAPE, 'Right': Keys.ARROW_RIGHT,
    'Left': Keys.ARROW_LEFT, 'Up': Keys.ARROW_UP, 'Down': Keys.ARROW_DOWN,
}

# Plots three cells with keys and one with a click, then saves the frame as HERO.PIX.
DRAW_AND_SAVE = """key Space
key Right
key Right
key Enter
key Down
key Enter
click 27 21
key S
key 1
key Y
type HERO.PIX
key Enter
key Y
idle 3
"""
# After a reload: the frame comes back through the Load menu and the picker.
LOAD_BACK = """key Space
key L
key 1
key Y
key Y
idle 3
type HERO.PIX
key Enter
key Y
idle 3
"""
# A save on a drive with no room: the editor's own disk-full dialog.
SAVE_ONLY = """key Space
key Right
key Enter
key S
key 1
key Y
type FULL.PIX
key Enter
key Y
idle 3
"""
# A save over a stored file when the storage then refuses the write.
SAVE_OVER_EMPTY = SAVE_ONLY.replace('FULL.PIX', 'EMPTY.PIX')
# The uploaded empty file through the Load menu: the editor's check of its bytes.
LOAD_EMPTY = LOAD_BACK.replace('HERO.PIX', 'EMPTY.PIX')

FAILURES = []


def check(condition, what):
    print(('ok: ' if condition else 'FAILED: ') + what, flush=True)
    if not condition:
        FAILURES.append(what)
    return condition


def find_program(setting, names):
    path = os.environ.get(setting)
    if path:
        return path
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    sys.exit('browser_test: none of %s on PATH (or set %s)' % (', '.join(names), setting))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(site):
    """The site on a free port of 127.0.0.1, in a thread; the server and its origin."""
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, 'http://127.0.0.1:%d' % server.server_address[1]


def start_browser(downloads):
    options = webdriver.ChromeOptions()
    options.binary_location = find_program('PIXMORA_CHROMIUM', ['chromium', 'chromium-browser'])
    profile = tempfile.mkdtemp(prefix='pixmora-chromium-')
    for argument in ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update', '--disable-sync',
                     '--user-data-dir=' + profile, '--window-size=1400,1000']:
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument('--no-sandbox')  # Chromium's sandbox refuses to run as root
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    service = Service(find_program('PIXMORA_CHROMEDRIVER', ['chromedriver']))
    driver = webdriver.Chrome(service=service, options=options)
    driver.execute_cdp_cmd('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads})
    return driver, profile


def wait_for(driver, script, what, limit=READY_LIMIT_S):
    deadline = time.time() + limit
    while time.time() < deadline:
        value = driver.execute_script(script)
        if value:
            return value
        time.sleep(0.02)
    raise AssertionError('timed out waiting for ' + what)


def open_page(driver, origin):
    driver.get(origin + '/')
    wait_for(driver, 'return !!(window.pixmora && window.pixmora.ready)', 'the intro on the canvas')
    # The test reloads the page itself: no question before leaving.
    driver.execute_script('window.pixmora.askBeforeLeaving = false;')
    return driver.execute_script('return window.pixmora.readyAtMs;')


def settle(driver, reads=3):
    """Waits until every queued event was taken and the editor then read the keyboard
    `reads` times finding nothing, as pixmora-replay delivers its next line."""
    wait_for(driver, 'return window.pixmora.queued() === 0', 'the queued input to be taken')
    start = driver.execute_script('return window.pixmora.idleReads();')
    wait_for(driver, 'return window.pixmora.idleReads() >= %d;' % (start + reads), 'the editor to wait for keys')


def click_screen(driver, x, y):
    """A left press at screen pixel (x, y): the middle of that pixel on the canvas."""
    canvas = driver.find_element(By.ID, 'screen')
    size = canvas.size
    dx = (x + 0.5) * size['width'] / SCREEN_W - size['width'] / 2
    dy = (y + 0.5) * size['height'] / SCREEN_H - size['height'] / 2
    ActionChains(driver).move_to_element_with_offset(canvas, int(round(dx)), int(round(dy))).click().perform()


def play(driver, script):
    """The lines of a replay script, to the page."""
    for line in script.splitlines():
        word, _, rest = line.partition(' ')
        if word == 'key':
            ActionChains(driver).send_keys(KEYS.get(rest, rest)).perform()
            settle(driver)
        elif word == 'type':
            for character in rest:
                ActionChains(driver).send_keys(character).perform()
                settle(driver, 1)
        elif word == 'click':
            x, y = (int(v) for v in rest.split())
            click_screen(driver, x, y)
            settle(driver, 5)
        elif word == 'idle':
            settle(driver, int(rest))


def replay(replay_program, out, name, script, disk, extra=()):
    """pixmora-replay's dump of the script on drive C = disk (run from a folder that is
    not on the drive, so that both start in C:\\)."""
    script_path = os.path.join(out, name + '.script')
    dump_path = os.path.join(out, name + '.dump')
    with open(script_path, 'w') as f:
        f.write(script)
    run = subprocess.run([replay_program, '--drive', 'C=' + disk, '--dump', dump_path] + list(extra) +
                         [script_path], cwd=out, capture_output=True, text=True, timeout=60)
    if not check(run.returncode == 0 and 'script ended' in run.stdout, 'pixmora-replay ran ' + name):
        print(run.stdout, run.stderr)
    with open(dump_path, 'rb') as f:
        return f.read()


def ega_rgb(colour):
    bits = lambda high, low: 0x55 * (2 * ((colour >> high) & 1) + ((colour >> low) & 1))
    return bits(2, 5), bits(1, 4), bits(0, 3)


def canvas_rgb(driver):
    data = driver.execute_script("""
        var c = document.getElementById('screen');
        var d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        var rgb = new Uint8Array(d.length / 4 * 3);
        for (var i = 0, j = 0; i < d.length; i += 4) { rgb[j++] = d[i]; rgb[j++] = d[i + 1]; rgb[j++] = d[i + 2]; }
        var s = ''; for (var k = 0; k < rgb.length; k += 8192) s += String.fromCharCode.apply(null, rgb.subarray(k, k + 8192));
        return btoa(s);""")
    return base64.b64decode(data)


def canvas_matches(driver, dump):
    """The canvas shows the dump's attributes in the colours of its palette registers
    (within a few blinks of the cursor: it blinks on the canvas, not in a dump)."""
    colours = [ega_rgb(dump[SCREEN_W * SCREEN_H + a]) for a in range(16)]
    expected = bytearray()
    for attribute in dump[:SCREEN_W * SCREEN_H]:
        expected.extend(colours[attribute & 15])
    deadline = time.time() + 3
    while time.time() < deadline:
        if canvas_rgb(driver) == bytes(expected):
            return True
        time.sleep(0.005)
    return False


def page_screen(driver):
    data = driver.execute_script("""
        var d = window.pixmora.screen(), s = '';
        for (var k = 0; k < d.length; k += 8192) s += String.fromCharCode.apply(null, d.subarray(k, k + 8192));
        return btoa(s);""")
    return base64.b64decode(data)


def page_file(driver, name):
    data = driver.execute_script("""
        var d = window.pixmora.readFile(arguments[0]); if (!d) return null; var s = '';
        for (var k = 0; k < d.length; k += 8192) s += String.fromCharCode.apply(null, d.subarray(k, k + 8192));
        return btoa(s);""", name)
    return None if data is None else base64.b64decode(data)


def save_canvas_png(driver, path):
    url = driver.execute_script("return document.getElementById('screen').toDataURL('image/png');")
    with open(path, 'wb') as f:
        f.write(base64.b64decode(url.split(',', 1)[1]))


def same_screen(driver, dump, what):
    screen = page_screen(driver)
    check(len(dump) == DUMP_BYTES and len(screen) == DUMP_BYTES, what + ': both screens are whole')
    check(screen == dump, what + ': window.pixmora.screen() is pixmora-replay\'s dump')
    check(canvas_matches(driver, dump), what + ': the canvas shows those pixels in the palette\'s colours')


def run_both(driver, replay_program, out, name, script, disk, extra=()):
    """The script in pixmora-replay and in the page: the same screen at its end (the
    page's canvas kept as web-NAME.png)."""
    dump = replay(replay_program, out, name, script, disk, extra)
    play(driver, script)
    same_screen(driver, dump, name)
    save_canvas_png(driver, os.path.join(out, 'web-%s.png' % name))


def messages(driver):
    return driver.execute_script(
        "return Array.prototype.map.call(document.querySelectorAll('#messages li'), function(li) { return li.textContent; });")


def test_save_reload_load(driver, origin, replay_program, out, downloads):
    ready_ms = open_page(driver, origin)
    print('figure: intro on the canvas %.0f ms after the page began to load' % ready_ms)
    save_canvas_png(driver, os.path.join(out, 'web-intro.png'))
    disk = os.path.join(out, 'disk-save')
    os.makedirs(disk)
    run_both(driver, replay_program, out, 'draw-and-save', DRAW_AND_SAVE, disk)
    with open(os.path.join(disk, 'HERO.PIX'), 'rb') as f:
        replay_file = f.read()
    check(page_file(driver, 'HERO.PIX') == replay_file, 'readFile(HERO.PIX) is the file pixmora-replay saved')

    driver.refresh()
    open_page(driver, origin)
    check(page_file(driver, 'HERO.PIX') == replay_file, 'HERO.PIX is on drive C after a reload')
    run_both(driver, replay_program, out, 'load-back', LOAD_BACK, disk)

    driver.find_element(By.ID, 'download').click()
    driver.find_element(By.CSS_SELECTOR, '.download-file[data-name="HERO.PIX"]').click()
    target = os.path.join(downloads, 'HERO.PIX')
    deadline = time.time() + READY_LIMIT_S
    while time.time() < deadline and (not os.path.exists(target) or os.path.getsize(target) != len(replay_file)):
        time.sleep(0.05)
    with open(target, 'rb') as f:
        check(f.read() == replay_file, 'the downloaded HERO.PIX is the file pixmora-replay saved, byte for byte')


def upload(driver, paths):
    before = len(messages(driver))
    driver.find_element(By.ID, 'file-input').send_keys('\n'.join(paths))
    wait_for(driver, 'return document.querySelectorAll("#messages li").length >= %d;' % (before + len(paths)),
             'a message for each chosen file')
    return messages(driver)[:len(paths)]


def test_uploads(driver, origin, replay_program, out):
    open_page(driver, origin)
    folder = os.path.join(out, 'uploads')
    os.makedirs(folder)
    cases = {  # file name: (size, copied onto drive C as)
        'EMPTY.PIX': (0, 'EMPTY.PIX'),
        'HUGE.PIX': (100 * 1024 * 1024, None),
        'LONGER-THAN-12.PIX': (10, None),
        '.HIDDEN': (10, None),
        '..\\BACK.PIX': (10, 'BACK.PIX'),  # a "\" in a name leads nowhere: its last part
        'BAD?.PIX': (10, None),
    }
    for name, (size, _) in cases.items():
        with open(os.path.join(folder, name), 'wb') as f:
            f.truncate(size)
    said = upload(driver, [os.path.join(folder, name) for name in cases])
    for name, (size, stored_as) in cases.items():
        if stored_as:
            check(page_file(driver, stored_as) == b'\0' * size, 'an upload of %s is on drive C as %s' % (name, stored_as))
        else:
            check(any(m.startswith(name + ': not copied') for m in said), 'an upload of %s is refused with a message' % name)
    refused = driver.execute_async_script(
        'var done = arguments[0]; Promise.all(["A/B.PIX", "..", ""].map(function(n) {'
        ' return window.pixmora.storeFile(n, new Uint8Array(1)); })).then(done);')
    check(all(refused), 'names with "/", ".." or nothing are refused: %s' % refused)
    check(set(f['name'] for f in driver.execute_script('return window.pixmora.files();')) >= {'EMPTY.PIX', 'BACK.PIX'},
          'the page lists the copied files')

    disk = os.path.join(out, 'disk-empty')
    os.makedirs(disk)
    open(os.path.join(disk, 'EMPTY.PIX'), 'wb').close()
    run_both(driver, replay_program, out, 'load-empty', LOAD_EMPTY, disk)

    driver.find_element(By.ID, 'delete').click()
    driver.find_element(By.CSS_SELECTOR, '.delete-file[data-name="BACK.PIX"]').click()
    wait_for(driver, 'return window.pixmora.readFile("BACK.PIX") === null;', 'the delete')
    driver.refresh()
    open_page(driver, origin)
    check(page_file(driver, 'BACK.PIX') is None and page_file(driver, 'EMPTY.PIX') == b'',
          'a deleted file stays deleted after a reload, the others stay')


# What a full storage looks like to the page, as Chromium has no way to fill it in a
# test: the estimate has no room left, or (the second script) every write is refused.
NO_ROOM = """(function() {
  var estimate = StorageManager.prototype.estimate;
  StorageManager.prototype.estimate = function() {
    return estimate.call(this).then(function(e) { return { usage: e.usage, quota: e.usage }; });
  };
})();"""
WRITES_REFUSED = """IDBObjectStore.prototype.put = function() {
  throw new DOMException('the storage is full', 'QuotaExceededError');
};"""


def with_page_script(driver, source):
    return driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': source})['identifier']


def test_full_storage(driver, origin, replay_program, out):
    """A storage with no room left: the save ends in the editor's disk-full dialog and
    what was stored stays. A write the storage refuses all the same ends in the dialog
    of a failed write, and the stored file stays as it was."""
    script = with_page_script(driver, NO_ROOM)
    driver.refresh()
    open_page(driver, origin)
    kept = page_file(driver, 'EMPTY.PIX')
    disk = os.path.join(out, 'disk-full')
    os.makedirs(disk)
    run_both(driver, replay_program, out, 'save-full', SAVE_ONLY, disk, ['--free', 'C=0'])
    check(page_file(driver, 'FULL.PIX') is None and page_file(driver, 'EMPTY.PIX') == kept,
          'nothing was written and what was stored stays')
    driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', {'identifier': script})

    script = with_page_script(driver, WRITES_REFUSED)
    driver.refresh()
    open_page(driver, origin)
    disk = os.path.join(out, 'disk-unwritable')
    os.makedirs(os.path.join(disk, 'EMPTY.PIX'))  # a folder: the save over it fails
    run_both(driver, replay_program, out, 'save-refused-write', SAVE_OVER_EMPTY, disk)
    check(page_file(driver, 'EMPTY.PIX') == kept, 'the drive still holds the stored EMPTY.PIX')
    driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', {'identifier': script})
    driver.refresh()
    open_page(driver, origin)
    check(page_file(driver, 'EMPTY.PIX') == kept, 'and so does the storage after a reload')


def test_refused_storage(driver, origin, replay_program, out):
    """A browser that refuses the page its storage (as private windows may): the same."""
    driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {
        'source': 'IDBFactory.prototype.open = function() { throw new DOMException("refused", "SecurityError"); };'})
    open_page(driver, origin)
    check(driver.execute_script('return window.pixmora.stored;') is False, 'the page knows its storage is refused')
    check(any('keeps no files' in m for m in messages(driver)), 'the page says so beside the canvas')
    disk = os.path.join(out, 'disk-refused')
    os.makedirs(disk)
    run_both(driver, replay_program, out, 'save-refused', SAVE_ONLY, disk, ['--free', 'C=0'])
    # Quit ends the program, and the page says so.
    play(driver, 'key Space\nkey Q')
    ActionChains(driver).send_keys('Y').perform()
    wait_for(driver, 'return window.pixmora.ended === 0;', 'the end of the program')
    check(any('has ended' in m for m in messages(driver)), 'after Quit the page says the program has ended')


def main():
    site, replay_program, out = (os.path.abspath(a) for a in sys.argv[1:4])
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    sizes = os.path.getsize(os.path.join(site, 'pixmora.wasm')) + os.path.getsize(os.path.join(site, 'pixmora.js'))
    print('figure: pixmora.wasm and pixmora.js together %d bytes' % sizes)
    check(sizes < 2 * 1024 * 1024, 'the .wasm and .js together are under 2 MB')
    server, origin = serve(site)
    downloads = os.path.join(out, 'downloads')
    os.makedirs(downloads)
    profiles = []
    try:
        # One browser (one storage) for the tests that share drive C, a fresh one for
        # the refused storage (its page script stays for the browser's life).
        driver, profile = start_browser(downloads)
        profiles.append(profile)
        try:
            test_save_reload_load(driver, origin, replay_program, out, downloads)
            test_uploads(driver, origin, replay_program, out)
            test_full_storage(driver, origin, replay_program, out)
            # (Chromium notes each reload of a page that would ask before leaving.)
            errors = [e['message'] for e in driver.get_log('browser')
                      if e['level'] == 'SEVERE' and e.get('source') != 'intervention']
            check(not errors, 'the console shows no errors: %s' % errors)
        finally:
            driver.quit()
        driver, profile = start_browser(downloads)
        profiles.append(profile)
        try:
            test_refused_storage(driver, origin, replay_program, out)
        finally:
            driver.quit()
    finally:
        server.shutdown()
        for profile in profiles:
            shutil.rmtree(profile, ignore_errors=True)
    if FAILURES:
        print('%d checks failed' % len(FAILURES))
        sys.exit(1)
    print('all checks passed')


if __name__ == '__main__':
    main()
