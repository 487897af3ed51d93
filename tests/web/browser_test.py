#!/usr/bin/python3
"""The web build in a real headless Chromium, against pixmora-replay.

browser_test.py SITE_DIR REPLAY OUT_DIR

Serves SITE_DIR on 127.0.0.1, drives the page with Selenium as a person would (keys to
the canvas, clicks and drags on it, the page's own buttons and questions) and compares
what the page shows and keeps with what pixmora-replay shows and saves for the same
keys: the screen dump byte for byte, the canvas's pixels, the saved file byte for byte.
Also: uploads of bad names and sizes, two tabs sharing drive C across a restart of the
browser, deletions and reloads, browser storage that is refused, full or that aborts
its commits, and the page at several window sizes. Prints the figures the web build is
held to (time to the intro, size) and writes the canvas as PNG files into OUT_DIR.
Chromium and chromedriver are found on PATH or through PIXMORA_CHROMIUM and
PIXMORA_CHROMEDRIVER.
"""

import base64
import functools
import struct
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
from selenium.common.exceptions import StaleElementReferenceException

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
# Plots one cell (its place varies with `cells`, keys Right) and saves the frame as NAME.
def save_as(name, cells=1):
    return 'key Right\n' * cells + 'key Enter\nkey S\nkey 1\nkey Y\ntype %s\nkey Enter\nkey Y\nidle 3\n' % name


# The Load menu's picker of frame files, showing what drive C holds, then left.
SHOW_PICKER = 'key Space\nkey L\nkey 1\nkey Y\nkey Y\nidle 3\n'
LEAVE_PICKER = 'key Esc\nidle 3\n'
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


def start_browser(downloads, profile=None):
    """A browser on a fresh profile, or on `profile` again (a restart)."""
    options = webdriver.ChromeOptions()
    options.binary_location = find_program('PIXMORA_CHROMIUM', ['chromium', 'chromium-browser'])
    profile = profile or tempfile.mkdtemp(prefix='pixmora-chromium-')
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


def middle_click_screen(driver, x, y):
    """A middle press and release at screen pixel (x, y), as the browser gives them."""
    driver.execute_script("""
        var canvas = document.getElementById('screen'), box = canvas.getBoundingClientRect();
        var at = { clientX: box.left + (arguments[0] + 0.5) * box.width / 640,
                   clientY: box.top + (arguments[1] + 0.5) * box.height / 350, button: 1, bubbles: true };
        canvas.dispatchEvent(new MouseEvent('mousedown', at));
        canvas.dispatchEvent(new MouseEvent('mouseup', at));""", x, y)


def play(driver, script):
    """The lines of a replay script, to the page."""
    for line in script.splitlines():
        word, _, rest = line.partition(' ')
        if word == 'key' and rest.startswith('Ctrl+'):
            ActionChains(driver).key_down(Keys.CONTROL).send_keys(rest[5:].lower()).key_up(Keys.CONTROL).perform()
            settle(driver)
        elif word == 'key':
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
        elif word == 'mclick':
            x, y = (int(v) for v in rest.split())
            middle_click_screen(driver, x, y)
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


def run_both(driver, replay_program, out, name, script, disk, extra=(), played=''):
    """The script in pixmora-replay and in the page: the same screen at its end (the
    page's canvas kept as web-NAME.png). The page goes on from where the script
    `played` left it; pixmora-replay plays that first."""
    dump = replay(replay_program, out, name, played + script, disk, extra)
    play(driver, script)
    same_screen(driver, dump, name)
    save_canvas_png(driver, os.path.join(out, 'web-%s.png' % name))


def messages(driver):
    return driver.execute_script(
        "return Array.prototype.map.call(document.querySelectorAll('#messages li'), function(li) { return li.textContent; });")


def test_save_reload_load(driver, origin, replay_program, out, downloads):
    ready_ms = open_page(driver, origin)
    print('figure: the intro\'s first picture on the canvas %.0f ms after the page began to load' % ready_ms)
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
    click_list_button(driver, '.download-file[data-name="HERO.PIX"]')
    target = os.path.join(downloads, 'HERO.PIX')
    deadline = time.time() + READY_LIMIT_S
    while time.time() < deadline and (not os.path.exists(target) or os.path.getsize(target) != len(replay_file)):
        time.sleep(0.05)
    with open(target, 'rb') as f:
        check(f.read() == replay_file, 'the downloaded HERO.PIX is the file pixmora-replay saved, byte for byte')


def answer(driver, choice, question_part=''):
    """Answers the page's question with the button of `choice`; the question's text."""
    wait_for(driver, 'return document.getElementById("question").open;', 'the page\'s question')
    text = driver.find_element(By.ID, 'question-text').text
    check(question_part in text, 'the page asks "%s" (%s)' % (question_part, text))
    driver.find_element(By.CSS_SELECTOR, '#question-choices button[data-choice="%s"]' % choice).click()
    return text


def click_list_button(driver, selector):
    """Clicks a button of the page's file list, which the page fills again from the
    storage after each change (a button found just before may be replaced)."""
    deadline = time.time() + READY_LIMIT_S
    while True:
        wait_for(driver, 'return !!document.querySelector(\'%s\');' % selector, 'the file list')
        try:
            return driver.find_element(By.CSS_SELECTOR, selector).click()
        except StaleElementReferenceException:
            if time.time() > deadline:
                raise


def delete_on_page(driver, name, choice, question_part=None, said=None):
    """Delete, NAME, the answer; then waits for the page's word that it is done (given
    once the storage committed the deletion), or that nothing was deleted."""
    before = len(messages(driver))
    if not driver.execute_script('var b = document.getElementById("file-list");'
                                 ' return !b.hidden && b.dataset.mode === "delete";'):
        driver.find_element(By.ID, 'delete').click()
    click_list_button(driver, '.delete-file[data-name="%s"]' % name)
    text = answer(driver, choice, question_part or 'Delete %s from drive C?' % name)
    if choice != 'cancel':
        wait_for(driver, 'return document.querySelectorAll("#messages li").length > %d;' % before, 'the deletion')
        check((said or 'deleted from drive C') in messages(driver)[0], 'the page says: ' + messages(driver)[0])
    return text


def stored_names(driver):
    """The names the browser's storage holds now (not the tab's copy)."""
    return driver.execute_async_script('window.pixmora.storedNames().then(arguments[0]);')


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
        'HI!.PIX': (10, None),  # "!" is no character the editor's name fields take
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

    delete_on_page(driver, 'BACK.PIX', 'delete')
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


def drop_on_page(driver, files):
    """A drop of files (name: bytes) on the canvas, as the browser gives one."""
    driver.execute_script("""
        var transfer = new DataTransfer();
        arguments[0].forEach(function(file) {
          var bytes = Uint8Array.from(atob(file[1]), function(c) { return c.charCodeAt(0); });
          transfer.items.add(new File([bytes], file[0]));
        });
        var drop = new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true });
        document.getElementById('screen').dispatchEvent(drop);""",
                          [[name, base64.b64encode(data).decode()] for name, data in files.items()])


def test_drop(driver, origin, replay_program, out):
    """Files dropped on the page go onto drive C and a single frame or set opens, as a
    drop on the window opens it in pixmora-replay: a frame, then a set beside it (into
    the slots from page 1, slot 1; the active frame stays)."""
    open_page(driver, origin)
    disk = os.path.join(out, 'disk-drop')
    os.makedirs(disk)
    frame, _ = fixture_set(16, 8)
    walk, walk_set = fixture_set(8, 8)
    files = {'DROPPED.PIC': frame, 'WALKER.PIC': walk, 'WALKER.SET': walk_set}
    for name, data in files.items():
        with open(os.path.join(disk, name), 'wb') as f:
            f.write(data)
    play(driver, 'key Space\nidle 3\n')
    drop_on_page(driver, {'DROPPED.PIC': frame})
    wait_for(driver, 'return window.pixmora.readFile("DROPPED.PIC") !== null;', 'the dropped frame on drive C')
    settle(driver, 5)
    script = 'key Space\nidle 3\ndrop %s\nidle 5\n' % os.path.join(disk, 'DROPPED.PIC')
    same_screen(driver, replay(replay_program, out, 'drop-frame', script, disk), 'a dropped frame')
    drop_on_page(driver, {'WALKER.PIC': walk, 'WALKER.SET': walk_set})
    wait_for(driver, 'return window.pixmora.readFile("WALKER.SET") !== null;', 'the dropped set on drive C')
    settle(driver, 5)
    script += 'drop %s\nidle 5\n' % os.path.join(disk, 'WALKER.PIC')
    same_screen(driver, replay(replay_program, out, 'drop-set', script, disk), 'a dropped set')
    save_canvas_png(driver, os.path.join(out, 'web-drop-set.png'))
    check(stored_names(driver) is not None and {'DROPPED.PIC', 'WALKER.PIC', 'WALKER.SET'} <= set(stored_names(driver)),
          'the dropped files are kept in the browser\'s storage')


# The eyedropper and Ctrl+S: colour 8 at (2,2), then colour 10 at (4,4); a middle click
# on (2,2) takes colour 8 back and Enter plots it at (5,4); Ctrl+S without a name is
# Save Active Frame (EYE.PIC), and after another plot Ctrl+S saves again under that name.
EYEDROPPER = ('key Space\nidle 3\nclick 9 9\nkey >\nkey >\nclick 21 21\nmclick 9 9\nkey Right\nkey Enter\n'
              'key Ctrl+S\nkey Y\ntype EYE.PIC\nkey Enter\nkey Y\nidle 3\n'
              'key Right\nkey Enter\nkey Ctrl+S\nkey Y\nidle 3\n')


def test_eyedropper_and_save_again(driver, origin, replay_program, out):
    open_page(driver, origin)
    disk = os.path.join(out, 'disk-eyedropper')
    os.makedirs(disk)
    run_both(driver, replay_program, out, 'eyedropper-save-again', EYEDROPPER, disk)
    with open(os.path.join(disk, 'EYE.PIC'), 'rb') as f:
        check(page_file(driver, 'EYE.PIC') == f.read(), 'Ctrl+S saved the same EYE.PIC on the page as in pixmora-replay')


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


def fixture_set(w=48, h=32):
    """A set of one frame of w x h whose row y has the colour (1 + y) % 16, and its SET
    file (count, size, array size, a palette): the bytes of NAME.PIC and NAME.SET."""
    strip = (w + 7) // 8
    data = bytearray(struct.pack('<HH', w, h))
    for y in range(h):
        for plane in range(4):
            data += (b'\xff' if ((1 + y) % 16) >> plane & 1 else b'\0') * strip
    header = lambda size: bytes([0xFD, 0, 0, 0, 0]) + struct.pack('<H', size)
    palette = [0, 9, 18, 27, 36, 45, 54, 7, 8, 1, 2, 3, 4, 5, 6, 63]
    words = struct.pack('<4H', 1, w, h, 2 + 2 * h * strip) + struct.pack('<16H', *palette)
    return header(len(data)) + bytes(data), header(40) + words


def store_on_page(driver, name, data):
    why = driver.execute_async_script(
        'window.pixmora.storeFile(arguments[0], Uint8Array.from(atob(arguments[1]), function(c) {'
        ' return c.charCodeAt(0); })).then(arguments[2]);', name, base64.b64encode(data).decode())
    check(why == '', 'storeFile(%s): %s' % (name, why or 'stored'))


# Loads the set WALK.PIC into slot 1 (Load [2]) and saves slot 1 as the set RUN.PIC
# (Save [2]), over the RUN.PIC and RUN.SET stored before.
SLOT_1 = 'click 13 214\n'
SAVE_SET = ('key L\nkey 2\nkey Y\nidle 3\ntype WALK.PIC\nkey Enter\nkey Y\nidle 3\n' + SLOT_1 +
            'key S\nkey 2\nkey Space\n' + SLOT_1 + SLOT_1 + 'key Y\ntype RUN.PIC\nkey Enter\nkey Y\nidle 3\n')
# After a dialog: the keys still work.
GO_ON = 'key Space\nidle 3\nkey Right\nkey Enter\nidle 3\n'
# Every write of the storage is taken and then aborted, as a full quota does at commit.
ABORT_COMMITS = """(function() {
  var put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function() {
    var request = put.apply(this, arguments), transaction = this.transaction;
    if (window.abortCommits) request.addEventListener('success', function() { transaction.abort(); });
    return request;
  };
})();"""


def test_aborted_commits(driver, origin, replay_program, out):
    """The storage aborts the commit of a frame save and of a set save: each ends in
    the editor's write error dialog, the keys go on working, and the files stored
    before are still there, in the tab and after a reload."""
    script = with_page_script(driver, ABORT_COMMITS)
    driver.refresh()
    open_page(driver, origin)
    walk_pic, walk_set = fixture_set()
    old = {'WALK.PIC': walk_pic, 'WALK.SET': walk_set, 'RUN.PIC': walk_pic, 'RUN.SET': walk_set, 'EMPTY.PIX': b'old'}
    for name, data in old.items():
        store_on_page(driver, name, data)
    driver.execute_script('window.abortCommits = true;')
    disk = os.path.join(out, 'disk-aborted')
    os.makedirs(os.path.join(disk, 'EMPTY.PIX'))  # a folder: the save over it fails
    os.makedirs(os.path.join(disk, 'RUN.PIC'))
    for name in ('WALK.PIC', 'WALK.SET'):
        with open(os.path.join(disk, name), 'wb') as f:
            f.write(old[name])
    frame_save = SAVE_OVER_EMPTY + GO_ON
    run_both(driver, replay_program, out, 'frame-save-aborted', frame_save, disk)
    run_both(driver, replay_program, out, 'set-save-aborted', SAVE_SET + GO_ON, disk, played=frame_save)
    driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument', {'identifier': script})
    kept = all(page_file(driver, name) == data for name, data in old.items())
    driver.refresh()
    open_page(driver, origin)
    check(kept and all(page_file(driver, name) == data for name, data in old.items()),
          'after the aborted saves the files stored before are there, in the tab and after a reload')


def test_questions(driver, origin):
    """Delete asks; deleting a set's SET file names its frame file and can delete both;
    an upload of a name drive C holds asks before it replaces the file."""
    open_page(driver, origin)
    walk_pic, walk_set = fixture_set()
    for name, data in (('WALK.PIC', walk_pic), ('WALK.SET', walk_set), ('SOLO.PIX', b'1')):
        store_on_page(driver, name, data)
    delete_on_page(driver, 'SOLO.PIX', 'cancel')
    check(page_file(driver, 'SOLO.PIX') == b'1', 'Delete, then Cancel: the file stays')
    text = delete_on_page(driver, 'WALK.SET', 'one', 'It is the SET file of WALK.PIC', 'WALK.SET was deleted')
    check('Delete WALK.SET from drive C?' in text, 'the question names the file')
    names = stored_names(driver)
    check('WALK.SET' not in names and 'WALK.PIC' in names, 'Delete only WALK.SET keeps WALK.PIC: %s' % names)
    store_on_page(driver, 'WALK.SET', walk_set)
    delete_on_page(driver, 'WALK.PIC', 'both', 'Its set has the SET file WALK.SET', 'WALK.PIC and WALK.SET were deleted')
    names = stored_names(driver)
    check('WALK.SET' not in names and 'WALK.PIC' not in names, 'Delete both: neither is stored: %s' % names)

    folder = os.path.join(tempfile.mkdtemp(prefix='pixmora-upload-'), 'SOLO.PIX')
    with open(folder, 'wb') as f:
        f.write(b'new')
    for choice, expected in (('keep', b'1'), ('replace', b'new')):
        before = len(messages(driver))
        driver.find_element(By.ID, 'file-input').send_keys(folder)
        answer(driver, choice, 'SOLO.PIX is already on drive C. Replace it')
        wait_for(driver, 'return document.querySelectorAll("#messages li").length > %d;' % before, 'the upload')
        check(page_file(driver, 'SOLO.PIX') == expected, 'an upload over SOLO.PIX, answered "%s"' % choice)
    shutil.rmtree(os.path.dirname(folder), ignore_errors=True)


def test_delete_then_reload(driver, origin, rounds=20):
    """Delete, then a reload as soon as the page says the file was deleted: it is gone."""
    open_page(driver, origin)
    back = []
    for i in range(rounds):
        name = 'GONE%d.PIX' % i
        store_on_page(driver, name, b'x')
        delete_on_page(driver, name, 'delete')
        driver.refresh()
        open_page(driver, origin)
        if page_file(driver, name) is not None:
            back.append(name)
    check(not back, 'a file deleted and reloaded at once stays deleted (%d of %d): %s' % (rounds - len(back), rounds, back))


def cell_point(x, y):
    """The middle of edit-window cell (x, y), from 1, in screen pixels."""
    return 6 * x - 3, 6 * y - 3


def canvas_offset(driver, point):
    canvas = driver.find_element(By.ID, 'screen')
    size = canvas.size
    dx = (point[0] + 0.5) * size['width'] / SCREEN_W - size['width'] / 2
    dy = (point[1] + 0.5) * size['height'] / SCREEN_H - size['height'] / 2
    return canvas, int(round(dx)), int(round(dy))


def drag(driver, row, stops, release_on_canvas=True):
    """Presses on cell (stops[0], row), moves through the cells of `stops` and lets go
    there, or outside the canvas (over the panel beside it)."""
    chain = ActionChains(driver)
    canvas, dx, dy = canvas_offset(driver, cell_point(stops[0], row))
    chain.move_to_element_with_offset(canvas, dx, dy).click_and_hold()
    for x in stops[1:]:
        canvas, dx, dy = canvas_offset(driver, cell_point(x, row))
        chain.move_to_element_with_offset(canvas, dx, dy)
    if not release_on_canvas:
        chain.move_to_element(driver.find_element(By.ID, 'drive'))
    chain.release().perform()
    settle(driver, 5)


def test_drag(driver, origin, out):
    """A drag across ten cells of the edit window paints them all (the movements in
    between joined by lines) and one Ctrl+Z takes them back; a drag let go outside the
    canvas ends there: moving over the canvas afterwards paints nothing."""
    open_page(driver, origin)
    play(driver, 'key Space\n')
    before = page_screen(driver)
    at = lambda dump, x, y: dump[cell_point(x, y)[1] * SCREEN_W + cell_point(x, y)[0]]
    changed = lambda dump, y: [x for x in range(1, 49) if at(dump, x, y) != at(before, x, y)]
    drag(driver, 8, [3, 4, 7, 12])  # cells 3 to 12 of row 8, in movements of 1, 3 and 5
    save_canvas_png(driver, os.path.join(out, 'web-drag.png'))
    check(changed(page_screen(driver), 8) == list(range(3, 13)), 'the drag painted cells 3 to 12 of its row: %s' %
          changed(page_screen(driver), 8))
    ActionChains(driver).key_down(Keys.CONTROL).send_keys('z').key_up(Keys.CONTROL).perform()
    settle(driver)
    check(changed(page_screen(driver), 8) == [], 'one Ctrl+Z takes the ten cells back')
    drag(driver, 12, [3, 6], release_on_canvas=False)
    ActionChains(driver).move_to_element_with_offset(*canvas_offset(driver, cell_point(3, 16))) \
        .move_to_element_with_offset(*canvas_offset(driver, cell_point(20, 16))).perform()
    settle(driver, 5)
    check(changed(page_screen(driver), 12)[:4] == [3, 4, 5, 6] and changed(page_screen(driver), 16) == [],
          'a drag let go outside the canvas ends: moving over it then paints nothing')


def test_two_tabs(origin, replay_program, out, downloads):
    """Two tabs on one origin, each saving, one deleting a file the other saved: each
    tab's editor lists the other's files, and after a restart of the browser every file
    saved and not deleted is there, byte for byte."""
    a_script, b_script = 'key Space\n' + save_as('A1.PIX', 1) + save_as('A2.PIX', 3), 'key Space\n' + save_as('B1.PIX', 2)
    disks = {}
    for tab, script, others in (('a', a_script, []), ('b', b_script, [])):
        disks[tab] = os.path.join(out, 'disk-tab-' + tab)
        os.makedirs(disks[tab])
        replay(replay_program, out, 'tab-' + tab, script, disks[tab])
    saved = {}
    for tab in disks:
        for name in os.listdir(disks[tab]):
            with open(os.path.join(disks[tab], name), 'rb') as f:
                saved[name] = f.read()
    # What each tab's picker shows: A after B saved (A1, A2, B1), B after it deleted A2.
    listing = {'a': ('A1.PIX', 'A2.PIX', 'B1.PIX'), 'b': ('A1.PIX', 'B1.PIX')}
    dumps = {}
    for tab, script in (('a', a_script), ('b', b_script)):
        disk = os.path.join(out, 'disk-tab-list-' + tab)
        os.makedirs(disk)
        for name in listing[tab]:
            if name[0] != tab.upper():
                with open(os.path.join(disk, name), 'wb') as f:
                    f.write(saved[name])
        dumps[tab] = replay(replay_program, out, 'tab-list-' + tab, script + SHOW_PICKER, disk)

    driver, profile = start_browser(downloads)
    try:
        open_page(driver, origin)
        tab_a = driver.current_window_handle
        driver.switch_to.new_window('tab')
        open_page(driver, origin)
        tab_b = driver.current_window_handle
        driver.switch_to.window(tab_a)
        play(driver, a_script)
        driver.switch_to.window(tab_b)
        play(driver, b_script)
        driver.switch_to.window(tab_a)
        play(driver, SHOW_PICKER)
        same_screen(driver, dumps['a'], 'tab A\'s picker after tab B saved')
        save_canvas_png(driver, os.path.join(out, 'web-tab-a-picker.png'))
        play(driver, LEAVE_PICKER)
        driver.switch_to.window(tab_b)
        delete_on_page(driver, 'A2.PIX', 'delete')
        play(driver, SHOW_PICKER)
        same_screen(driver, dumps['b'], 'tab B\'s picker after it deleted A2.PIX')
        driver.switch_to.window(tab_a)
        names = [f['name'] for f in driver.execute_async_script('window.pixmora.listFiles().then(arguments[0]);')]
        check(names == ['A1.PIX', 'B1.PIX'], 'tab A\'s page lists B1.PIX and no longer A2.PIX: %s' % names)
    finally:
        driver.quit()
    driver, profile = start_browser(downloads, profile)
    try:
        open_page(driver, origin)
        names = [f['name'] for f in driver.execute_script('return window.pixmora.files();')]
        check(names == ['A1.PIX', 'B1.PIX'], 'after a restart drive C holds A1.PIX and B1.PIX: %s' % names)
        check(all(page_file(driver, name) == saved[name] for name in names), 'byte for byte as they were saved')
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


# The window sizes the page must fit: the smallest and largest, and two where the panel
# once fell below the screen.
WINDOW_SIZES = [(1024, 700), (1260, 900), (1280, 900), (2560, 1440)]


def test_window_sizes(driver, origin, out):
    """At each size the screen (4:3) and the file buttons are in view without scrolling,
    the buttons beside the screen."""
    for width, height in WINDOW_SIZES:
        driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                               {'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': False})
        open_page(driver, origin)
        box = driver.execute_script("""
            var r = function(id) { var b = document.getElementById(id).getBoundingClientRect();
                                   return [b.left, b.top, b.right, b.bottom]; };
            var e = document.documentElement;
            return { screen: r('screen'), buttons: ['open-files', 'download', 'delete'].map(r),
                     scroll: [e.scrollWidth, e.scrollHeight], view: [innerWidth, innerHeight] };""")
        view_w, view_h = box['view']
        inside = lambda r: r[0] >= 0 and r[1] >= 0 and r[2] <= view_w and r[3] <= view_h
        screen = box['screen']
        what = '%d x %d' % (width, height)
        check(box['scroll'][0] <= view_w and box['scroll'][1] <= view_h, what + ': the page does not scroll')
        check(inside(screen) and abs((screen[2] - screen[0]) * 3 - (screen[3] - screen[1]) * 4) <= 4,
              what + ': the screen is in view at 4:3 (%s)' % screen)
        check(all(inside(b) and b[0] >= screen[2] for b in box['buttons']), what + ': the buttons are in view beside it')
        driver.save_screenshot(os.path.join(out, 'page-%dx%d.png' % (width, height)))
    driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})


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
            test_questions(driver, origin)
            test_delete_then_reload(driver, origin)
            test_drag(driver, origin, out)
            test_drop(driver, origin, replay_program, out)
            test_eyedropper_and_save_again(driver, origin, replay_program, out)
            test_full_storage(driver, origin, replay_program, out)
            test_aborted_commits(driver, origin, replay_program, out)
            test_window_sizes(driver, origin, out)
            # (Chromium notes each reload of a page that would ask before leaving.)
            errors = [e['message'] for e in driver.get_log('browser')
                      if e['level'] == 'SEVERE' and e.get('source') != 'intervention']
            check(not errors, 'the console shows no errors: %s' % errors)
        finally:
            driver.quit()
        test_two_tabs(origin, replay_program, out, downloads)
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
