"""A headless Chromium driven over its DevTools protocol, for the browser
tests and the browser benchmark: tabs, script evaluation, touches as a phone
sends them, and screenshots decoded to pixels.

Chromium is found on PATH (chromium, chromium-browser, google-chrome) or named
by BRINEWALL_CHROMIUM. It runs with its own empty profile, and without the
sandbox only when the tests run as root (Chromium refuses to start as root
otherwise)."""
import base64
import json
import os
import shutil
import struct
import subprocess
import tempfile
import time
import zlib

import websocket

# How long the browser may take to start and to answer one command.
START_SECONDS = 60
COMMAND_SECONDS = 60
POLL_SECONDS = 0.1
# What an evaluation says when the document went away under it.
NAVIGATING = ("navigated or closed", "Cannot find context", "Execution context was destroyed")


class BrowserError(Exception):
    pass


def find_chromium():
    named = os.environ.get("BRINEWALL_CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser", "google-chrome", "chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Browser:
    def __init__(self, extra_flags=()):
        program = find_chromium()
        if not program:
            raise BrowserError("no Chromium found (install it with scripts/install-deps, or set BRINEWALL_CHROMIUM)")
        self.profile = tempfile.mkdtemp(prefix="brinewall-chromium-")
        flags = [
            "--headless=new", "--remote-debugging-port=0", f"--user-data-dir={self.profile}",
            "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-extensions",
            "--disable-features=Translate,MediaRouter", "--mute-audio", "--autoplay-policy=user-gesture-required",
            # WebGL on the software rasteriser: there is no GPU here.
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
            "--disable-renderer-backgrounding", "--disable-background-timer-throttling",
            "--disable-backgrounding-occluded-windows",
        ]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")
        flags += list(extra_flags)
        self.log = open(os.path.join(self.profile, "chromium.log"), "w")
        self.process = subprocess.Popen([program, *flags, "about:blank"], stdout=self.log, stderr=self.log)
        self.socket = websocket.create_connection(self._endpoint(), timeout=COMMAND_SECONDS, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def _endpoint(self):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + START_SECONDS
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise BrowserError(f"Chromium ended at start ({self.process.returncode}); see {self.log.name}")
            try:
                with open(port_file) as f:
                    port, path = f.read().split()[:2]
                return f"ws://127.0.0.1:{port}{path}"
            except (OSError, ValueError):
                time.sleep(POLL_SECONDS)
        raise BrowserError("Chromium did not open its DevTools port")

    def call(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise BrowserError(f"{method}: {reply['error'].get('message')}")
                return reply.get("result", {})
            self.events.append(reply)

    def new_tab(self, url, width=1280, height=720, mobile=True):
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        tab = Tab(self, target, session)
        tab.call("Page.enable")
        tab.call("Runtime.enable")
        tab.resize(width, height, mobile)
        tab.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        tab.call("Page.navigate", {"url": url})
        return tab

    def close(self):
        try:
            self.socket.close()
        except Exception:
            pass
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Tab:
    def __init__(self, browser, target, session):
        self.browser = browser
        self.target = target
        self.session = session
        self.width = 0
        self.height = 0

    def call(self, method, params=None):
        return self.browser.call(method, params, self.session)

    def resize(self, width, height, mobile=True):
        self.width, self.height = width, height
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})

    def eval(self, expression):
        result = self.call("Runtime.evaluate",
                           {"expression": expression, "returnByValue": True, "awaitPromise": True})
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise BrowserError(f"{expression}: {text}")
        return result["result"].get("value")

    def wait_for(self, expression, seconds, what=None):
        """Polls a page expression until it is truthy; returns its value."""
        deadline = time.monotonic() + seconds
        while True:
            try:
                value = self.eval(expression)
            except BrowserError as error:
                # Asked while the page was being replaced: ask the new one.
                if not any(text in str(error) for text in NAVIGATING):
                    raise
                value = None
            if value:
                return value
            if time.monotonic() > deadline:
                raise BrowserError(f"waited {seconds} s for {what or expression}")
            time.sleep(POLL_SECONDS)

    def state(self):
        """The game's state: the JSON of --dump-state, read through window.brinewallState()."""
        text = self.eval("window.brinewallState && window.brinewallState()")
        return json.loads(text) if text else None

    def wait_for_state(self, condition, seconds, what):
        deadline = time.monotonic() + seconds
        while True:
            state = self.state()
            if state is not None and condition(state):
                return state
            if time.monotonic() > deadline:
                raise BrowserError(f"waited {seconds} s for {what}; the state: {json.dumps(state)[:600]}")
            time.sleep(POLL_SECONDS)

    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent",
                  {"type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in points]})

    def tap(self, x, y):
        """A finger down and up at a point of the page (CSS pixels)."""
        self.touch("touchStart", [(0, (x, y))])
        self.touch("touchEnd", [])

    def drag(self, start, end, steps=5):
        self.touch("touchStart", [(0, start)])
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i / steps
            y = start[1] + (end[1] - start[1]) * i / steps
            self.touch("touchMove", [(0, (x, y))])
        self.touch("touchEnd", [])

    def back(self):
        """The browser's own back (Alt+Left), which, like the back button or
        gesture and unlike history.back(), skips the entries a page added
        without the player's touch."""
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", {"type": kind, "modifiers": 1, "key": "ArrowLeft", "code": "ArrowLeft",
                                                 "windowsVirtualKeyCode": 37, "nativeVirtualKeyCode": 37})

    def screenshot(self, scale=1.0):
        """The page as the player sees it; scaled down it decodes far faster."""
        clip = {"x": 0, "y": 0, "width": self.width, "height": self.height, "scale": scale}
        data = self.call("Page.captureScreenshot", {"format": "png", "clip": clip})["data"]
        return Picture.from_png(base64.b64decode(data))

    def navigate(self, url=None):
        """Loads url (None: reloads) and waits until the new document is there."""
        self.eval("window.brinewallOldDocument = true")
        if url:
            self.call("Page.navigate", {"url": url})
        else:
            self.call("Page.reload", {"ignoreCache": False})
        self.wait_for("!window.brinewallOldDocument && document.readyState != 'loading'", COMMAND_SECONDS,
                      "the new document")

    def close(self):
        self.browser.call("Target.closeTarget", {"targetId": self.target})


class Picture:
    """Decoded RGB(A) pixels of an 8-bit PNG, enough for screenshots."""

    def __init__(self, width, height, channels, rows):
        self.width, self.height, self.channels, self.rows = width, height, channels, rows

    @staticmethod
    def from_png(data):
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise BrowserError("not a PNG")
        at, idat, header = 8, b"", None
        while at < len(data):
            length, kind = struct.unpack(">I4s", data[at:at + 8])
            body = data[at + 8:at + 8 + length]
            if kind == b"IHDR":
                header = struct.unpack(">IIBBBBB", body)
            elif kind == b"IDAT":
                idat += body
            at += 12 + length
        width, height, depth, colour, _, _, interlace = header
        if depth != 8 or colour not in (2, 6) or interlace:
            raise BrowserError(f"unexpected PNG kind (depth {depth}, colour {colour})")
        channels = 3 if colour == 2 else 4
        raw = zlib.decompress(idat)
        stride = width * channels
        rows, previous = [], bytearray(stride)
        for y in range(height):
            start = y * (stride + 1)
            kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                up = previous[i]
                corner = previous[i - channels] if i >= channels else 0
                if kind == 1:
                    line[i] = (line[i] + left) & 0xFF
                elif kind == 2:
                    line[i] = (line[i] + up) & 0xFF
                elif kind == 3:
                    line[i] = (line[i] + (left + up) // 2) & 0xFF
                elif kind == 4:
                    p = left + up - corner
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                    pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                    line[i] = (line[i] + pred) & 0xFF
            rows.append(line)
            previous = line
        return Picture(width, height, channels, rows)

    def mean(self, x, y, w, h):
        """The mean (r, g, b) of a rectangle, top-left origin."""
        total = [0, 0, 0]
        for row in self.rows[y:y + h]:
            for i in range(x, x + w):
                for c in range(3):
                    total[c] += row[i * self.channels + c]
        count = max(1, w * h)
        return tuple(t / count for t in total)
