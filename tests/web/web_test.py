#!/usr/bin/env python3
"""The browser game end to end, in headless Chromium driven over DevTools with
touches as a phone sends them: the page and the menu it draws, a first level
by taps, the browser's back, a native recording replayed, progress kept across
reloads, a second tab, offline play from the service worker, and what a broken
browser or server gets (a damaged store, a missing file, no WebGL).

    web_test.py WEB_DIR NATIVE_PROGRAM ROBOT     (make test-web runs it)

Exit status 0 when every check holds; each failure is printed."""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, BrowserError, Picture  # noqa: E402

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "serve-web")
# Seconds: generous, since the machine may be busy; a healthy run takes far less.
START = 60
STEP = 30
# A recorded level of about 2200 frames, played at the browser's frame rate.
REPLAY = 300

# Scene points of the 1280 x 720 window (y from the bottom), as the native
# tests tap them (tests/e2e/menu_points.sh).
PLAY = (640, 540)
SOUND_SWITCH = (1208, 72)
CAMPAIGN = (640, 504)
TILE1 = (256, 570)
TUTORIAL_NEXT = (827, 205)
TUTORIAL_TO_BATTLE = (803, 205)
SLOT0 = (370, 220)
SHOP_LASER = (244, 360)
NEXT_WAVE = (1217, 360)
WATCH_CLOSE = (895, 32)  # the watch's last button along the bottom
WIDTH, HEIGHT = 1280, 720

failures = []


def check(what, holds, detail=""):
    print(("ok   " if holds else "FAIL ") + what + (f": {detail}" if detail and not holds else ""), flush=True)
    if not holds:
        failures.append(what)
    return holds


class Server:
    """scripts/serve-web on a free port of 127.0.0.1, for one folder."""

    def __init__(self, folder):
        self.folder = folder
        self.process = None
        self.url = None
        self.start()

    def start(self):
        self.process = subprocess.Popen([sys.executable, SERVE, "--port", "0", "--dir", self.folder],
                                        stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        address = line.split(" at ")[1].split()[0] if " at " in line else None
        if not address:
            raise BrowserError(f"serve-web did not start: {line!r}")
        self.url = address

    def stop(self):
        if self.process:
            self.process.terminate()
            self.process.wait(10)
            self.process = None


def to_page(point):
    """A scene point of the 1280 x 720 window in the page's pixels (the
    viewport is that size, so the scene fills it)."""
    return point[0], HEIGHT - point[1]


def wait_running(tab):
    tab.wait_for("window.brinewallPage && brinewallPage.state != 'loading'", START, "the page to load")
    state = tab.eval("brinewallPage.state")
    if state != "running":
        raise BrowserError(f"the page shows: {tab.eval('brinewallPage.message')!r} (state {state})")


def wait_for_scene_or_leaving(tab, scene):
    """The scene the game shows once it is `scene`, or "another page" when
    the page was left."""
    deadline = time.monotonic() + STEP
    while time.monotonic() < deadline:
        try:
            same = tab.eval("window.brinewallSameDocument === true")
        except BrowserError:
            same = False
        if not same:
            return "another page"
        shown = (tab.state() or {}).get("scene")
        if shown == scene:
            return shown
        time.sleep(0.1)
    return shown


def tap(tab, point):
    tab.tap(*to_page(point))


def block_difference(a, a_cell, b, b_cell, x, y):
    """The largest channel difference of one cell's mean colour."""
    one = a.mean(x * a_cell, y * a_cell, a_cell, a_cell)
    two = b.mean(x * b_cell, y * b_cell, b_cell, b_cell)
    return max(abs(p - q) for p, q in zip(one, two))


def native_menu(program, work):
    data = os.path.join(work, "native-menu-data")
    shot = os.path.join(work, "native-menu.png")
    subprocess.run([program, "--headless", "--frames", "120", "--seed", "1", "--data-dir", data,
                    "--screenshot", shot], check=True, capture_output=True)
    with open(shot, "rb") as f:
        return Picture.from_png(f.read())


def case_menu_and_first_wave(browser, server, program, work):
    tab = browser.new_tab(server.url)
    wait_running(tab)
    menu = tab.wait_for_state(lambda s: s.get("scene") == "menu" and s.get("frame", 0) > 60, STEP, "the main menu")
    check("the page starts on the main menu", menu["scene"] == "menu")
    check("the loading bar is gone", tab.eval("document.getElementById('loading').hidden") is True)
    # The menu drawn as on the desktop: 80-pixel cells of the native picture
    # against the page's, scaled down. The sea's light rays drift with time,
    # so the still parts are compared: the button row and the Play button.
    native = native_menu(program, work)
    page = tab.screenshot(0.125)
    bottom = [block_difference(native, 80, page, 10, x, 8) for x in range(16)]
    check("the menu's bottom row is drawn as on the desktop", max(bottom) <= 16, f"cell differences {bottom}")
    button = block_difference(native, 80, page, 10, 8, 2)
    check("the Play button is drawn as on the desktop", button <= 20, f"difference {button}")
    lit = page.mean(0, 0, page.width, page.height)
    check("the page is not blank", sum(lit) / 3 > 20, f"mean colour {lit}")

    # A finger that slides off the button before it lifts presses nothing, as
    # on the desktop; a second finger on the screen meanwhile changes nothing.
    tab.touch("touchStart", [(0, to_page(PLAY))])
    tab.touch("touchStart", [(0, to_page(PLAY)), (1, (100, 100))])
    tab.touch("touchMove", [(0, (640, 600)), (1, (100, 100))])
    tab.touch("touchEnd", [])
    tab.wait_for_state(lambda s: s.get("frame", 0) > menu["frame"] + 30, STEP, "half a second of the menu")
    check("a drag off the Play button presses nothing", tab.state().get("scene") == "menu")

    # The browser's back is the game's back key, and two in a row with no
    # touch between both act in the game: levels -> modes -> menu, and a third
    # after the next tap, with the page kept all along.
    tab.eval("window.brinewallSameDocument = true")
    tap(tab, PLAY)
    tab.wait_for_state(lambda s: s.get("scene") == "modes", STEP, "the mode selection")
    tap(tab, CAMPAIGN)
    tab.wait_for_state(lambda s: s.get("scene") == "levels", STEP, "the level selection")
    for after, scene in (("levels", "modes"), ("modes", "menu"), ("a tap on Play", "menu")):
        if after.startswith("a tap"):
            tap(tab, PLAY)
            tab.wait_for_state(lambda s: s.get("scene") == "modes", STEP, "the mode selection again")
        tab.back()
        reached = wait_for_scene_or_leaving(tab, scene)
        check(f"the browser's back after {after} goes back to the {scene} in the game", reached == scene,
              f"reached {reached}")
        if reached != scene:
            return

    tap(tab, PLAY)
    tab.wait_for_state(lambda s: s.get("scene") == "modes", STEP, "the mode selection")
    tap(tab, CAMPAIGN)
    levels = tab.wait_for_state(lambda s: s.get("scene") == "levels", STEP, "the level selection")
    check("level 1 is open on a fresh profile", levels["tiles"][0]["enabled"], json.dumps(levels["tiles"][0]))
    tap(tab, TILE1)
    tab.wait_for_state(lambda s: s.get("tutorial_page") == 1, STEP, "the first teaching page")
    for page_number in (2, 3):
        tap(tab, TUTORIAL_NEXT)
        tab.wait_for_state(lambda s, n=page_number: s.get("tutorial_page") == n, STEP, f"teaching page {page_number}")
    tap(tab, TUTORIAL_TO_BATTLE)
    battle = tab.wait_for_state(lambda s: s.get("window") is None and s.get("level_info_shown"), STEP,
                                "the battle after the teaching pages")
    check("the teaching pages lead into level 1", (battle["pack"], battle["level"]) == (0, 0))

    tap(tab, SLOT0)
    tab.wait_for_state(lambda s: s.get("window") is not None, STEP, "the shop on slot 0")
    tap(tab, SHOP_LASER)
    bought = tab.wait_for_state(lambda s: len(s.get("turrets", [])) == 1, STEP, "the laser on slot 0")
    turret = bought["turrets"][0]
    check("a laser stands on slot 0", (turret["slot"], turret["kind"]) == (0, 1), json.dumps(turret))
    check("the laser cost its price", bought["gold"] == battle["gold"] - 40, f"{battle['gold']} -> {bought['gold']}")
    tap(tab, NEXT_WAVE)
    wave = tab.wait_for_state(lambda s: s.get("waves_started") == 1 and len(s.get("enemies", [])) > 0, STEP,
                              "ships of the first wave")
    check("the first wave brings ships", len(wave["enemies"]) > 0)
    tab.close()


def robot_recording(robot, work):
    recording = os.path.join(work, "robot.rec")
    result = subprocess.run([robot, "--level", "0:0", "--strategy", "planner", "--seed", "4", "--fast",
                             "--record", recording, "--dump-state", os.path.join(work, "robot.json")],
                            capture_output=True, text=True, check=True)
    with open(os.path.join(work, "robot.json")) as f:
        return recording, json.load(f), result.stdout


def case_replay_and_reload(browser, server, program, robot, work, web_dir):
    recording, robot_state, _ = robot_recording(robot, work)
    check("the robot won level 1 natively", robot_state["won"])
    shutil.copy(recording, os.path.join(web_dir, "test-robot.rec"))
    try:
        tab = browser.new_tab(server.url + "?replay=test-robot.rec")
        wait_running(tab)
        tab.wait_for("brinewallPage.state == 'ended'", REPLAY, "the replay to end")
        replayed = tab.state()
    finally:
        os.remove(os.path.join(web_dir, "test-robot.rec"))
    check("the replay in the browser wins as natively", replayed.get("won") is True)
    check("the replay ends on the native hash", replayed.get("hash") == robot_state["hash"],
          f"browser {replayed.get('hash')}, native {robot_state['hash']}")
    # The replay played on a progress of its own: the player's is untouched,
    # in the page and in IndexedDB.
    touched = tab.eval("""FS.analyzePath('/progress/progress.store').exists &&
        new TextDecoder().decode(FS.readFile('/progress/progress.store')).includes('level_0_0')""")
    check("a replay writes nothing into the player's progress folder", touched is False)
    tab.navigate(server.url)
    wait_running(tab)
    levels = open_level_selection(tab)
    check("a replay leaves the player's progress alone", levels["tiles"][0]["status"] == 1 and
          not levels["tiles"][1]["enabled"], json.dumps(levels["tiles"][:2]))

    # The desktop's own store of the same game, put in the page's IndexedDB:
    # the same format, and a reload finds the won level there.
    data = os.path.join(work, "native-replay")
    subprocess.run([program, "--headless", "--script", recording, "--data-dir", data], check=True,
                   capture_output=True)
    with open(os.path.join(data, "progress.store")) as f:
        store = f.read()
    tab.eval("""new Promise((done) => {
        FS.writeFile('/progress/progress.store', %s);
        FS.writeFile('/progress/progress.store.1', %s);
        FS.syncfs(false, done);
    })""" % (json.dumps(store), json.dumps(store)))
    tab.navigate(server.url)
    wait_running(tab)
    tiles = open_level_selection(tab)["tiles"]
    check("after a reload level 1 is won", tiles[0]["status"] >= 2, json.dumps(tiles[0]))
    check("after a reload level 2 is open", tiles[1]["enabled"], json.dumps(tiles[1]))
    return tab


def open_level_selection(tab):
    tab.wait_for_state(lambda s: s.get("scene") == "menu", STEP, "the main menu")
    tap(tab, PLAY)
    tab.wait_for_state(lambda s: s.get("scene") == "modes", STEP, "the mode selection")
    tap(tab, CAMPAIGN)
    return tab.wait_for_state(lambda s: s.get("scene") == "levels", STEP, "the level selection")


def case_second_tab(browser, server, first):
    second = browser.new_tab(server.url)
    second.wait_for("window.brinewallPage && brinewallPage.state != 'loading'", START, "the second tab")
    message = second.eval("brinewallPage.message")
    check("a second tab says the game is open elsewhere",
          second.eval("brinewallPage.state") == "message" and "another tab" in message, message)
    check("a second tab starts no game", second.state() is None)
    check("the first tab plays on", first.eval("brinewallPage.state") == "running")
    second.close()


def top_band(tab):
    """The brightness of the screen's top, where the notice of a damaged store stands."""
    picture = tab.screenshot(0.125)
    r, g, b = picture.mean(150 // 8, 30 // 8, 980 // 8, 80 // 8)
    return (r + g + b) / 3


def case_damaged_store(browser, server, tab):
    tab.wait_for_state(lambda s: s.get("scene") == "menu" and s.get("frame", 0) > 20, STEP, "the main menu")
    clean = top_band(tab)
    # A switch is kept across a reload (saved as the page goes); that save
    # makes the previous one hold the won level too.
    tap(tab, SOUND_SWITCH)
    tab.wait_for_state(lambda s: s.get("sound_on") is False, STEP, "the sound switched off")
    tab.navigate()
    wait_running(tab)
    menu = tab.wait_for_state(lambda s: s.get("scene") == "menu", STEP, "the main menu after a reload")
    check("the sound switch is kept across a reload", menu["sound_on"] is False, json.dumps(menu))
    # Garbage in place of the saved store, written through to IndexedDB.
    tab.eval("""new Promise((done) => {
        FS.writeFile('/progress/progress.store', 'garbage');
        FS.syncfs(false, done);
    })""")
    tab.navigate()
    wait_running(tab)
    tab.wait_for_state(lambda s: s.get("scene") == "menu" and s.get("frame", 0) > 20, STEP,
                       "the main menu on a damaged store")
    told = top_band(tab)
    check("a damaged store is told on the first screen", told < clean * 0.7, f"top {told:.0f}, clean {clean:.0f}")
    files = tab.eval("FS.readdir('/progress')")
    check("the damaged store is kept aside", "progress.store.damaged-1" in files, f"files {files}")
    tap(tab, PLAY)
    tab.wait_for_state(lambda s: s.get("scene") == "modes", STEP, "the mode selection")
    tap(tab, CAMPAIGN)
    levels = tab.wait_for_state(lambda s: s.get("scene") == "levels", STEP, "the level selection")
    check("the game goes on from the previous save: level 1 still won", levels["tiles"][0]["status"] >= 2,
          json.dumps(levels["tiles"][0]))


def case_offline(browser, server, tab):
    # After one visit the worker holds every file of the build.
    tab.wait_for("""navigator.serviceWorker.ready.then(() => caches.keys()).then((names) =>
        Promise.all(names.map((n) => caches.open(n).then((c) => c.keys())))).then((lists) =>
        lists.some((keys) => keys.some((r) => r.url.endsWith('brinewall.data'))))""", START,
                 "the service worker's copy of the game")
    server.stop()
    try:
        tab.navigate()
        wait_running(tab)
        menu = tab.wait_for_state(lambda s: s.get("scene") == "menu", STEP, "the main menu with no server")
        check("with the server stopped a reload still starts the game", menu["scene"] == "menu")
    finally:
        server.start()


def case_missing_data(web_dir, work):
    broken = os.path.join(work, "no-data")
    os.makedirs(broken)
    for name in os.listdir(web_dir):
        if name != "brinewall.data" and os.path.isfile(os.path.join(web_dir, name)):
            os.symlink(os.path.join(web_dir, name), os.path.join(broken, name))
    server = Server(broken)
    try:
        with Browser() as browser:
            tab = browser.new_tab(server.url)
            tab.wait_for("window.brinewallPage && brinewallPage.state != 'loading'", START, "the page")
            message = tab.eval("brinewallPage.message")
            shown = tab.eval("document.getElementById('message').hidden === false")
            check("a missing data file is named on the page", "brinewall.data" in message and shown, message)
    finally:
        server.stop()


def case_no_webgl(server):
    with Browser(["--disable-webgl", "--disable-webgl2"]) as browser:
        tab = browser.new_tab(server.url)
        tab.wait_for("window.brinewallPage && brinewallPage.state != 'loading'", START, "the page")
        message = tab.eval("brinewallPage.message")
        check("a browser without WebGL 2 gets a message saying so", "WebGL 2" in message, message)


def case_portrait_phone(server):
    with Browser() as browser:
        # An address may not say where the game keeps its progress.
        tab = browser.new_tab(server.url + "?args=--data-dir%20/elsewhere%20--seed%205", 390, 844)
        wait_running(tab)
        said = tab.eval("brinewallPage.errors.join(' ')")
        check("an address cannot move the progress", "--data-dir cannot be given" in said and
              tab.eval("FS.analyzePath('/elsewhere').exists") is False, said)
        tab.wait_for_state(lambda s: s.get("scene") == "menu" and s.get("frame", 0) > 30, STEP, "the menu")
        hint = tab.eval("getComputedStyle(document.getElementById('turn-hint')).display")
        check("a phone held upright is asked to turn", hint == "block", hint)
        page = tab.screenshot(0.25)
        # Letterboxed: black bands above and below, the game in the middle.
        top = page.mean(0, 0, page.width, 15)
        middle = page.mean(0, page.height // 2 - 10, page.width, 20)
        check("upright, the game is letterboxed", sum(top) / 3 < 20 and sum(middle) / 3 > 20,
              f"band {top}, middle {middle}")


def case_watch(browser, server):
    """The robot's recorded win of level 3, watched in the page: its taps play
    by themselves, the player's finger on "Close" leads to the level
    selection, and nothing of the watched game reaches the progress."""
    tab = browser.new_tab(server.url + "?args=--scene%20watch:0:2")
    wait_running(tab)
    going = tab.wait_for_state(lambda s: s.get("watch", {}).get("inputs_played", 0) >= 4, STEP,
                               "the watched game to play its first taps")
    check("the recorded game plays by itself in the page", going["watch"]["level"] == 2 and going["frames_played"] > 0)
    tap(tab, WATCH_CLOSE)
    levels = tab.wait_for_state(lambda s: s.get("scene") == "levels", STEP, "the level selection after Close")
    check("Close leads to the level selection, nothing won", levels["tiles"][2]["status"] <= 1,
          json.dumps(levels["tiles"][:3]))
    tab.close()


# The page's icons as the browser loads them: [declared size, status, type,
# width, height] for each icon the manifest lists.
ICONS_LOADED = """Promise.all(%s.map((icon) => fetch(icon.url).then(async (response) => {
    const picture = response.ok ? await createImageBitmap(await response.blob()) : null;
    return [icon.sizes, response.status, response.headers.get('Content-Type'),
            picture ? picture.width : 0, picture ? picture.height : 0];
})))"""


# Whether a service worker serves the page within the time given (ms).
SERVED_BY_WORKER = """new Promise((done) => {
    const until = performance.now() + %d;
    const look = () => navigator.serviceWorker.controller ? done(true) :
        performance.now() > until ? done(false) : setTimeout(look, 100);
    look();
})"""


def case_installable(server):
    """What the browser asks of a page before it offers to install it (add
    to the home screen), on a phone and on a desktop, each on a first visit:
    no installability error, every icon of the manifest loads at its size,
    and the service worker serves the page."""
    for device, width, height, mobile in (("a phone", 844, 390, True), ("a desktop", 1280, 720, False)):
        with Browser() as browser:
            tab = browser.new_tab(server.url, width, height, mobile)
            wait_running(tab)
            controlled = tab.eval(SERVED_BY_WORKER % (STEP * 1000))
            check(f"on {device} the service worker serves the page from its first visit", controlled is True)
            errors = tab.call("Page.getInstallabilityErrors")["installabilityErrors"]
            check(f"on {device} the browser finds the game installable", errors == [], json.dumps(errors))
            manifest = tab.call("Page.getAppManifest")
            icons = manifest.get("manifest", {}).get("icons", [])
            check(f"on {device} the manifest reads without error", manifest["errors"] == [] and len(icons) >= 2,
                  json.dumps(manifest["errors"]))
            for sizes, status, kind, got_width, got_height in tab.eval(ICONS_LOADED % json.dumps(icons)):
                check(f"on {device} the {sizes} icon loads at its size",
                      status == 200 and kind == "image/png" and sizes == f"{got_width}x{got_height}",
                      f"status {status}, type {kind}, {got_width}x{got_height}")


def case_busy_battle(server):
    """The benchmarks' battle from a link: five top-level turrets against the
    biggest wave, on a progress of its own: the player's folder gets nothing."""
    with Browser() as browser:
        tab = browser.new_tab(server.url + "?args=--scene%20busy:2:9")
        wait_running(tab)
        busy = tab.wait_for_state(lambda s: s.get("waves_started", 0) >= 1 and s.get("enemies"), STEP,
                                  "the busy battle's first ships")
        check("a busy battle from a link has five top-level turrets",
              sorted(t["level"] for t in busy["turrets"]) == [3, 3, 5, 5, 5], json.dumps(busy["turrets"]))
        files = tab.eval("[FS.readdir('/progress'), FS.analyzePath('/replay-progress').exists ? "
                         "FS.readdir('/replay-progress') : []]")
        check("a busy battle saves apart from the player's progress",
              "progress.store" not in files[0] and "progress.store" in files[1], json.dumps(files))


def run_case(name, function, *args):
    try:
        return function(*args)
    except (BrowserError, subprocess.CalledProcessError, KeyError, TypeError) as error:
        check(name, False, f"{error}")
        traceback.print_exc(limit=2)
        return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("web_dir")
    parser.add_argument("program")
    parser.add_argument("robot")
    options = parser.parse_args()
    web_dir = os.path.abspath(options.web_dir)
    work = tempfile.mkdtemp(prefix="brinewall-web-test-")
    server = Server(web_dir)
    started = time.monotonic()
    try:
        with Browser() as browser:
            run_case("the menu and the first wave", case_menu_and_first_wave, browser, server, options.program, work)
        with Browser() as browser:
            tab = run_case("the replay and the reload", case_replay_and_reload, browser, server, options.program,
                           options.robot, work,
                           web_dir)
            if tab:
                run_case("a second tab", case_second_tab, browser, server, tab)
                run_case("offline", case_offline, browser, server, tab)
                run_case("a damaged store", case_damaged_store, browser, server, tab)
        with Browser() as browser:
            run_case("watching the robot's game", case_watch, browser, server)
        run_case("a missing data file", case_missing_data, web_dir, work)
        run_case("no WebGL", case_no_webgl, server)
        run_case("a phone held upright", case_portrait_phone, server)
        run_case("installable", case_installable, server)
        run_case("a busy battle", case_busy_battle, server)
    finally:
        server.stop()
        shutil.rmtree(work, ignore_errors=True)
    print(f"browser tests: {len(failures)} failed, {time.monotonic() - started:.0f} s", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
