#!/usr/bin/python3
"""The web build played in headless Chromium (chromedriver, Debian's python3-selenium).

One run, in one browser profile:
  1. the page without parameters reaches the login screen (the time it takes is printed);
  2. with login=guest and tutorial=done the game logs in as a guest; taps on the monster hit it,
     and enough of them beat it; a screenshot of the battle must hold a picture, not a blank canvas;
  3. the page is hidden (as a phone does before it closes a tab), which saves, then reloaded: the
     gold and the stage are still there;
  4. the battle's frame rate over 10 s of requestAnimationFrame is printed;
  5. the balance table of levels 1..5000 computed in the page equals the desktop's
     (ulvo-tool balance table);
  6. with api=URL the page plays against a separate ulvo-server that allows its origin (CORS);
  7. a second tab of the same origin, which shares the storage, says so and starts no game.
Exits 77 (ctest: skipped), with the reason, when the web build is not made or the browser is missing.

usage: browser_test.py WEB_DIR BIN_DIR [--out DIR] [--visible]   (BIN_DIR: ulvo-tool, ulvo-server)
"""
import argparse
import hashlib
import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'scripts'))

# The monster stands about here, in the scripts' reference coordinates (1080x1920, y up).
MONSTER = (540, 1260)
BALANCE_LEVELS = 5000


def skip(reason):
    print(f'browser test skipped: {reason}')
    sys.exit(SKIP)


def fail(reason):
    print(f'browser test FAILED: {reason}')
    sys.exit(1)


def png_pixels(data):
    """(width, height, rows of RGB(A) bytes) of an 8-bit RGB or RGBA PNG."""
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    pos, idat, width = 8, b'', 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', chunk[:10])
            assert depth == 8 and colour in (2, 6), 'only 8-bit RGB and RGBA are read'
            channels = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            idat += chunk
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, rows, channels


def distinct_colours(png):
    """Colours of the picture, sampled on a grid (a blank canvas has one or two)."""
    width, height, rows, channels = png_pixels(png)
    seen = set()
    for y in range(0, height, 8):
        for x in range(0, width, 8):
            seen.add(rows[y][x * channels:x * channels + 3])
    return len(seen)


class Page:
    def __init__(self, driver, url):
        self.driver, self.url = driver, url

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self, query=''):
        self.driver.get(self.url + ('?' + query if query else ''))
        return self.wait('window.ulvoReady && window.ulvoReady()', 90, 'the game to start')

    def wait(self, condition, seconds, what):
        start = time.monotonic()
        while time.monotonic() - start < seconds:
            if self.js('try { return !!(' + condition + '); } catch (e) { return false; }'):
                return time.monotonic() - start
            time.sleep(0.1)
        fail(f'waited {seconds} s for {what}; browser log: {self.log()}')

    def dump(self):
        return json.loads(self.js('return ulvoDump()'))

    def log(self):
        return [entry['message'][:400] for entry in self.driver.get_log('browser') if 'ScriptProcessorNode' not in entry['message']][-8:]


def start_browser(profile, visible):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which('chromium')
    arguments = ['--window-size=540,960', '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--disable-quic',
                 # WebGL without a GPU, as the page draws through SDL's OpenGL ES renderer.
                 '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                 # Sound may start before a player's first tap in a test.
                 '--autoplay-policy=no-user-gesture-required', '--user-data-dir=' + profile]
    if not visible:
        arguments.append('--headless=new')
    # Chromium refuses to run as root inside its sandbox; a player's browser keeps it.
    if hasattr(os, 'geteuid') and os.geteuid() == 0:
        arguments.append('--no-sandbox')
    for argument in arguments:
        options.add_argument(argument)
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    return webdriver.Chrome(service=Service(shutil.which('chromedriver')), options=options)


def screenshot(page, out, name):
    png = page.driver.get_screenshot_as_png()
    if out:
        with open(os.path.join(out, name), 'wb') as f:
            f.write(png)
    return png


def frame_rate(page, seconds=10):
    """Frames per second of requestAnimationFrame over seconds (the page's own display rate)."""
    page.driver.set_script_timeout(seconds + 30)
    return page.driver.execute_async_script('''
        var done = arguments[arguments.length - 1], seconds = arguments[0], frames = 0, start = null;
        function step(now) {
          if (start === null) start = now;
          else frames++;
          if (now - start < seconds * 1000) requestAnimationFrame(step);
          else done(frames / ((now - start) / 1000));
        }
        requestAnimationFrame(step);''', seconds)


def balance_digest(page, first, last):
    """The SHA-256 (hex) of the page's balance table, computed in the page: the table is large."""
    page.driver.set_script_timeout(300)
    return page.driver.execute_async_script('''
        var done = arguments[arguments.length - 1];
        var text = new TextEncoder().encode(ulvoBalanceTable(arguments[0], arguments[1]));
        crypto.subtle.digest('SHA-256', text).then(function (hash) {
          done(Array.from(new Uint8Array(hash)).map(function (b) { return b.toString(16).padStart(2, '0'); }).join(''));
        });''', first, last)


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def remote_login(page, bin_dir, page_origin, folder):
    """The page logs in as a guest on a ulvo-server of its own that allows the page's origin."""
    port = free_port()
    remote = subprocess.Popen([os.path.join(bin_dir, 'ulvo-server'), 'serve', '--listen', f'127.0.0.1:{port}',
                               '--db', os.path.join(folder, 'remote.db'), '--cors-origin', page_origin],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        base = f'http://127.0.0.1:{port}/'
        page.open('login=guest&tutorial=done&api=' + base)
        page.wait('JSON.parse(ulvoDump()).login.onLogin === true', 60, 'the guest login on the remote server')
        shown = page.dump()['login']['apiBase']
        if shown != base:
            fail(f'the page used {shown}, not the remote server {base}')
        print(f'remote server: a guest logged in across origins at {base}')
    finally:
        remote.terminate()
        remote.wait(timeout=20)


def second_tab(page):
    """While one tab plays, another of the same origin says so and starts no game of its own."""
    driver, first = page.driver, page.driver.current_window_handle
    driver.switch_to.new_window('tab')
    driver.get(page.url + '?login=guest&tutorial=done')
    page.wait("document.getElementById('status').textContent.indexOf('open in another tab') >= 0", 30,
              'the second tab to refuse to start')
    if page.js('return !!(window.ulvoReady && window.ulvoReady())'):
        fail('a second tab started a second game on the same storage')
    driver.close()
    driver.switch_to.window(first)
    if not page.js('return !!(window.ulvoReady && window.ulvoReady())'):
        fail('the first tab stopped playing when a second one opened')
    print('second tab: refused while the first one plays')


def tap(page, times, every=0.15):
    lines = '\n'.join(f'at {i * every:.2f} tap {MONSTER[0]} {MONSTER[1]}' for i in range(times))
    page.js('ulvoScript(arguments[0])', lines)
    time.sleep(times * every + 0.5)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('web_dir')
    parser.add_argument('bin_dir')
    parser.add_argument('--out', help='folder for the screenshots')
    parser.add_argument('--visible', action='store_true', help='a real window (under Xvfb, say)')
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.web_dir, 'index.html')):
        skip(f'the web build is not made ({args.web_dir}/index.html is missing; `make web` builds it)')
    missing = [tool for tool in ('chromium', 'chromedriver') if not shutil.which(tool)]
    try:
        import selenium  # noqa: F401
    except ImportError:
        missing.append('python3-selenium')
    if missing:
        skip('missing ' + ', '.join(missing) + ' (scripts/install-deps.sh --web installs them)')
    if args.out:
        os.makedirs(args.out, exist_ok=True)

    import serve_web
    os.environ['ULVO_SERVE_QUIET'] = '1'
    server = serve_web.start(args.web_dir)
    profile = tempfile.mkdtemp(prefix='ulvo-browser-')
    driver = start_browser(profile, args.visible)
    try:
        page = Page(driver, f'http://127.0.0.1:{server.server_address[1]}/index.html')
        # 1. The login screen of a first visit.
        opened = time.monotonic()
        page.open()
        page.wait('JSON.parse(ulvoDump()).startup.done', 60, 'the login screen')
        print(f'login screen after {time.monotonic() - opened:.1f} s (opening the page included)')
        screenshot(page, args.out, 'web-login.png')

        # 2. A guest's battle: taps hit, enough of them beat the first monster.
        page.open('login=guest&tutorial=done')
        page.wait('JSON.parse(ulvoDump()).login.onLogin === true && JSON.parse(ulvoDump()).enemy', 60,
                  'the battle after the guest login')
        first = page.dump()
        tap(page, 2)
        hit = page.dump()
        if int(hit['enemy']['health']) >= int(first['enemy']['health']):
            fail(f'two taps did not hit the monster: {first["enemy"]} then {hit["enemy"]}')
        tap(page, 12)
        page.wait('JSON.parse(ulvoDump()).enemiesKilled >= 1', 20, 'the first monster to fall')
        page.wait('BigInt(JSON.parse(ulvoDump()).money) > 0n', 20, 'the coins to reach the gold counter')
        colours = distinct_colours(screenshot(page, args.out, 'web-battle.png'))
        if colours < 40:
            fail(f'the battle screenshot shows {colours} colours: a blank canvas')
        played = page.dump()
        print(f'battle: monster hit ({first["enemy"]["health"]} -> {hit["enemy"]["health"]} HP), '
              f'{played["enemiesKilled"]} beaten, gold {played["money"]}; screenshot of {colours} colours')

        # 3. Hidden, then reloaded: the progress is kept.
        page.js('''Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
                   document.dispatchEvent(new Event('visibilitychange'));''')
        page.wait('ulvoStorageIdle()', 20, 'the save to reach the browser storage')
        page.open('login=guest&tutorial=done')
        page.wait('JSON.parse(ulvoDump()).login.onLogin === true && JSON.parse(ulvoDump()).enemy', 60,
                  'the battle after the reload')
        page.wait(f'BigInt(JSON.parse(ulvoDump()).money) >= {played["money"]}n', 20, 'the saved gold')
        # The save keeps the stage and the gold (a stage's kill count starts afresh, as on the desktop).
        kept = page.dump()
        screenshot(page, args.out, 'web-battle-after-reload.png')
        if kept['level'] < played['level']:
            fail(f'the reload lost the stage: {played["level"]} before, {kept["level"]} after')
        print(f'reload: gold {kept["money"]} (was {played["money"]}), stage {kept["level"]}: kept')

        # 4. The battle's frame rate, beside the same browser's rate for a page that draws nothing.
        fps = frame_rate(page)
        page.driver.get('about:blank')
        idle = frame_rate(page)
        print(f'battle frame rate: {fps:.1f} fps (requestAnimationFrame over 10 s, 540x960; '
              f'an empty page: {idle:.1f} fps, ratio {fps / idle:.2f})')
        page.open('login=guest&tutorial=done')

        # 5. The balance table against the desktop's.
        desktop = subprocess.run([os.path.join(args.bin_dir, 'ulvo-tool'), 'balance', 'table', '--from', '1', '--to', str(BALANCE_LEVELS)],
                                 check=True, capture_output=True, text=True).stdout
        digest = hashlib.sha256(desktop.encode()).hexdigest()
        if balance_digest(page, 1, BALANCE_LEVELS) != digest:
            # Only the first level that differs crosses over from the page.
            level = next(n for n in range(1, BALANCE_LEVELS + 1) if page.js(
                'return ulvoBalanceTable(arguments[0], arguments[0])', n) != desktop.splitlines(True)[n - 1])
            fail(f'the balance tables differ from level {level}: desktop {desktop.splitlines()[level - 1][:300]}, '
                 f'browser {page.js("return ulvoBalanceTable(arguments[0], arguments[0])", level)[:300]}')
        print(f'balance table of levels 1..{BALANCE_LEVELS}: equal to the desktop\'s '
              f'({len(desktop.splitlines())} lines, {len(desktop) / 1e6:.0f} MB, sha256 {digest[:16]})')
        # 6. A remote server, reached across origins.
        remote_login(page, args.bin_dir, f'http://127.0.0.1:{server.server_address[1]}', profile)
        errors = [entry for entry in driver.get_log('browser') if entry['level'] == 'SEVERE']
        if errors:
            fail(f'the page logged errors: {[e["message"][:200] for e in errors]}')
        # 7. A second tab of the same origin shares the storage: it must not start a second game.
        second_tab(page)
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print('1 passed, 0 failed')


if __name__ == '__main__':
    main()
