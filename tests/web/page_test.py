"""The page in headless Chromium, checked against the headless program.

The same keys, typed on the page's keyboard through Selenium or played
from key scripts (?keys=NAME), run in the page and in the native program
with VELKANT_VIDEO=headless; the page's canvas and its shots must show the
same pixels as the headless shots, its saved files must hold the same
bytes, and its text screen the same farewell. The page's own parts (the
print preview, the status line, the picture's size) are used as a person
uses them: clicks, key presses and a window that changes its size.

usage: page_test.py PAGE_DIR VELKANT RUN_DIR SCRIPTS_DIR
"""
import base64
import functools
import http.server
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from png_reader import read_colours  # noqa: E402
from window_capture_text import exit_screen_picture  # noqa: E402

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

PAGE_DIR, VELKANT, RUN_DIR, SCRIPTS = (os.path.abspath(a) for a in sys.argv[1:5])
STANDARD = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
            0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
# Keys as a key script names them, and as the browser's keyboard sends them.
KEY_NAMES = {"{Right}": Keys.RIGHT, "{Left}": Keys.LEFT, "{Up}": Keys.UP, "{Down}": Keys.DOWN,
             "{Enter}": Keys.ENTER, "{Bksp}": Keys.BACKSPACE, "{Esc}": Keys.ESCAPE, "{F1}": Keys.F1,
             "{F3}": Keys.F3, "{F5}": Keys.F5, "{F6}": Keys.F6, "{F7}": Keys.F7}
TO_WORKSPACE = ["{Right}", "{Right}", "{Right}", "{Enter}", "{Enter}"]
# The identification road: main menu -> identification -> F3 a sample ->
# F6 -> a method -> Ok.
ROAD = TO_WORKSPACE + ["{F3}", "{Enter}", "{Down}", "{Down}", "{Enter}", "{F6}", "{Enter}", "{Up}", "{Enter}"]
# A comment typed in Cyrillic on the edit window's comment row.
CYRILLIC_COMMENT = TO_WORKSPACE + ["{Down}", "{Down}", "{Enter}", "Привет, мир", "{Enter}"]
# The workspace's help, from the shipped help file.
WORKSPACE_HELP = TO_WORKSPACE + ["{F1}"]
# F3 with a typed file name.
LOAD_UPLOADED = TO_WORKSPACE + ["{F3}"] + ["{Bksp}"] * 5 + ["mystep.csv", "{Enter}"]
# A sample curve in the workspace, F7 and "GO PRINT !" up to the printer's message.
TO_PRINT_MESSAGE = TO_WORKSPACE + ["{F3}", "{Enter}", "{Down}", "{Down}", "{Down}", "{Enter}", "{F7}", "{Up}", "{Enter}"]
# The answer to the printer's message, and the time the print takes (the
# printing watches the keyboard for Esc: keys typed meanwhile are its own).
PRINT = ["{Enter}", "{wait 3000}"]
LEAVE = ["{Left}", "{Enter}"]


class Server:
    """The page's directory over HTTP on 127.0.0.1, as make web-serve serves it."""

    def __init__(self, directory):
        class Quiet(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass
        self.httpd = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Quiet, directory=directory))
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.url = "http://127.0.0.1:%d/velkant.html" % self.httpd.server_address[1]

    def stop(self):
        self.httpd.shutdown()


def chromium(profile):
    """Headless Chromium on a fresh profile that talks to nothing but the page."""
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for argument in ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
                     "--disable-dev-shm-usage",  # containers have a small /dev/shm
                     "--window-size=1400,1000"]:
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to run as root otherwise
    driver_path = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    return webdriver.Chrome(service=Service(driver_path), options=options)


def headless(scripts, work):
    """Runs each script in turn in `work` (a copy of the run directory): a
    shipped script's name, or a list of keys; returns the output of the last."""
    out = b""
    for script in scripts:
        if isinstance(script, list):
            path = os.path.join(work, "typed.keys")
            with open(path, "w", encoding="utf-8") as f:
                f.write("".join(script) + "{shot typed.png}")
        else:
            path = os.path.join(SCRIPTS, script + ".keys")
        result = subprocess.run([VELKANT], cwd=work, capture_output=True, timeout=60, env=dict(
            os.environ, VELKANT_VIDEO="headless", VELKANT_KEYS=path))
        out = result.stdout
    return out.decode("utf-8")


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def differences(got, expected):
    """Where two pictures of rows of colours differ: count and first place."""
    if len(got) != len(expected) or len(got[0]) != len(expected[0]):
        return "sizes %dx%d and %dx%d" % (len(got[0]), len(got), len(expected[0]), len(expected))
    wrong = [(x, y) for y, (a, b) in enumerate(zip(got, expected)) for x in range(len(a)) if a[x] != b[x]]
    if not wrong:
        return None
    x, y = wrong[0]
    return "%d pixels differ, first at (%d, %d): %06X instead of %06X" % (
        len(wrong), x, y, got[y][x], expected[y][x])


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(PAGE_DIR)
        cls.profile = tempfile.mkdtemp()
        cls.driver = chromium(cls.profile)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def setUp(self):
        self.work = tempfile.mkdtemp()
        for name in os.listdir(RUN_DIR):
            path = os.path.join(RUN_DIR, name)
            if os.path.isfile(path) and not os.access(path, os.X_OK):
                shutil.copy(path, self.work)
        self.clear_storage()

    def tearDown(self):
        shutil.rmtree(self.work)

    # ---- the page ----

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self, query=""):
        self.driver.get(self.server.url + ("?" + query if query else ""))
        self.wait_for("return !!(window.Module && Module.velkantPage && Module.velkantPage.palette)")

    def clear_storage(self):
        self.driver.get(self.server.url.replace("velkant.html", ""))
        self.driver.execute_async_script(
            "var done = arguments[0]; var r = indexedDB.deleteDatabase('/velkant');"
            "r.onsuccess = r.onerror = r.onblocked = function () { done(); };")

    def wait_for(self, script, timeout=20, fail=True):
        end = time.time() + timeout
        while time.time() < end:
            value = self.js(script)
            if value:
                return value
            time.sleep(0.05)
        if fail:
            self.fail("the page never answered: " + script)
        return None

    def page_file(self, name):
        """A file of the program's directory in the page, once it exists."""
        self.wait_for("return Module.FS.analyzePath('/velkant/%s').exists" % name)
        text = self.js("var b = Module.FS.readFile('/velkant/%s'); var s = '';"
                       "for (var i = 0; i < b.length; ++i) s += String.fromCharCode(b[i]);"
                       "return btoa(s);" % name)
        return base64.b64decode(text)

    def allow_downloads(self):
        target = os.path.join(self.work, "downloads")
        os.makedirs(target, exist_ok=True)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": target})
        return target

    def download(self, name):
        """The file `name` as the page's Download button hands it over."""
        self.allow_downloads()
        self.js("Module.velkantPage.listFiles(); document.getElementById('files').value = arguments[0];", name)
        self.driver.find_element("id", "download").click()
        return self.downloaded(name)

    def downloaded(self, name):
        """The file `name` once the browser has downloaded it."""
        path = os.path.join(self.work, "downloads", name)
        end = time.time() + 20
        while not os.path.exists(path) and time.time() < end:
            time.sleep(0.05)
        # Chromium writes NAME.crdownload and renames it when complete.
        self.assertTrue(os.path.exists(path), "nothing was downloaded")
        return read_bytes(path)

    def settled_canvas(self):
        """The canvas as PNG once the program waits for the keyboard (the
        page puts the picture into the canvas before every wait)."""
        self.wait_for("return Module.velkantPage.waitingForKeys()")
        data = self.js("return document.getElementById('screen').toDataURL('image/png')")
        return base64.b64decode(data[data.index(",") + 1:])

    def type_keys(self, keys):
        """Types keys named as in a key script on the page's keyboard, one
        press at a time, each once the program has answered the last;
        {wait N} waits N ms, as a person waits for a print to end."""
        self.driver.find_element("id", "screen").click()
        for key in keys:
            if key.startswith("{wait "):
                time.sleep(int(key[6:-1]) / 1000)
                continue
            for press in [KEY_NAMES[key]] if key in KEY_NAMES else list(key):
                ActionChains(self.driver).send_keys(press).perform()
                self.wait_for("return Module.velkantPage.waitingForKeys()")

    # ---- comparisons ----

    def assert_canvas_shows(self, canvas_png, shot_path):
        """The canvas shows the headless shot's colour numbers through the
        palette the page draws with."""
        palette = self.js("return Module.velkantPage.palette")
        _, _, shot = read_colours(read_bytes(shot_path))
        through = {STANDARD[i]: palette[i] for i in range(16)}
        expected = [[through[c] for c in row] for row in shot]
        _, _, canvas = read_colours(canvas_png)
        self.assertIsNone(differences(canvas, expected))

    def assert_same_shot(self, page_png, shot_path):
        _, _, page = read_colours(page_png)
        _, _, shot = read_colours(read_bytes(shot_path))
        self.assertIsNone(differences(page, shot))

    # ---- the checks ----

    def test_identification_road_script_matches_headless(self):
        self.open("keys=road")
        print("\nfirst picture %.0f ms after the page was asked for" % self.js(
            "return Module.velkantPage.firstPictureMs"), file=sys.stderr)
        page_shot = self.page_file("road.png")
        canvas = self.settled_canvas()
        headless(["road"], self.work)
        self.assert_same_shot(page_shot, os.path.join(self.work, "road.png"))
        self.assert_canvas_shows(canvas, os.path.join(self.work, "road.png"))

    def test_keys_typed_on_the_keyboard_match_the_script(self):
        for name, keys in [("identification road", ROAD), ("Cyrillic comment", CYRILLIC_COMMENT),
                           ("workspace help", WORKSPACE_HELP)]:
            with self.subTest(name):
                self.open()
                self.type_keys(keys)
                canvas = self.settled_canvas()
                print("\n%s: the slowest key took %.1f ms to its picture" % (
                    name, self.js("return Module.velkantPage.slowestKeyMs")), file=sys.stderr)
                headless([keys], self.work)
                self.assert_canvas_shows(canvas, os.path.join(self.work, "typed.png"))

    def test_uploaded_file_loads_with_f3(self):
        self.open()
        local = os.path.join(self.work, "upload")
        os.mkdir(local)
        shutil.copy(os.path.join(RUN_DIR, "LAG3.CSV"), os.path.join(local, "my step.csv"))
        self.driver.find_element("id", "upload-file").send_keys(os.path.join(local, "my step.csv"))
        uploaded = self.page_file("mystep.csv")
        self.assertEqual(uploaded, read_bytes(os.path.join(RUN_DIR, "LAG3.CSV")))
        self.type_keys(LOAD_UPLOADED)
        canvas = self.settled_canvas()
        shutil.copy(os.path.join(RUN_DIR, "LAG3.CSV"), os.path.join(self.work, "mystep.csv"))
        headless([LOAD_UPLOADED], self.work)
        self.assert_canvas_shows(canvas, os.path.join(self.work, "typed.png"))

    def test_saved_curve_survives_a_reload(self):
        self.open("keys=save-curve")
        saved = self.page_file("WEBSAVE.DAT")
        self.page_file("saved.png")
        self.assertEqual(self.download("WEBSAVE.DAT"), saved)
        self.driver.execute_async_script("Module.velkantPage.sync().then(arguments[0]);")
        self.open("keys=load-curve")
        self.page_file("loaded.png")
        canvas = self.settled_canvas()
        headless(["save-curve", "load-curve"], self.work)
        self.assertEqual(saved, read_bytes(os.path.join(self.work, "WEBSAVE.DAT")))
        self.assert_canvas_shows(canvas, os.path.join(self.work, "loaded.png"))

    def test_printing_writes_lpt1_prn_and_its_preview(self):
        self.open("keys=print")
        self.page_file("printed.png")
        printed = self.page_file("LPT1.PRN")
        headless(["print"], self.work)
        self.assertEqual(printed, read_bytes(os.path.join(self.work, "LPT1.PRN")))
        # The preview button draws the printed page as velkant-escp does.
        self.allow_downloads()
        self.driver.find_element("id", "preview").click()
        preview = self.downloaded("LPT1.png")
        self.assertEqual(self.page_file("LPT1.png"), preview)
        subprocess.run([os.path.join(os.path.dirname(VELKANT), "velkant-escp"), "--dpi", "240", "LPT1.PRN"],
                       cwd=self.work, check=True, capture_output=True, timeout=60)
        self.assert_same_shot(preview, os.path.join(self.work, "LPT1.png"))

    def click_preview(self):
        """Clicks "Print preview" and waits for its word in the status line."""
        self.driver.find_element("id", "preview").click()
        return self.wait_for("var t = document.getElementById('status').textContent;"
                             "return /LPT1|printed/.test(t) && !/^Drawing/.test(t) && t;")

    def test_print_preview_in_the_middle_of_a_run(self):
        # The preview clicked in the main menu before anything was printed, at
        # the printer's message of a second print, in the workspace and back
        # in the main menu: each time the keys after the click change the
        # canvas as they do in a run without clicks.
        self.open()
        self.allow_downloads()
        keys = []

        def type_more(more):
            self.type_keys(more)
            keys.extend(more)

        type_more(["{Right}", "{Right}", "{Right}"])
        self.assertIn("Nothing has been printed", self.click_preview())
        type_more(TO_PRINT_MESSAGE[3:] + PRINT + TO_PRINT_MESSAGE[-3:])
        for where, before, after in [("at the printer's message", [], PRINT + ["{Down}"]),
                                     ("in the workspace", [], ["{Up}", "{Up}"]),
                                     ("in the main menu", ["{Esc}"], ["{Left}"])]:
            with self.subTest(where):
                type_more(before)
                self.assertEqual(self.click_preview(), "LPT1.png shows the printed page.")
                self.downloaded("LPT1.png")
                os.remove(os.path.join(self.work, "downloads", "LPT1.png"))
                type_more(after)
                canvas = self.settled_canvas()
                headless([keys], self.work)
                self.assert_canvas_shows(canvas, os.path.join(self.work, "typed.png"))
        self.assertIsNone(self.js("return Module.velkantPage.exitCode"))

    def test_uploaded_key_script_plays_with_keys_parameter(self):
        self.open()
        script = os.path.join(self.work, "mine.keys")
        with open(script, "w", encoding="utf-8") as f:
            f.write("".join(WORKSPACE_HELP) + "{shot mine.png}")
        self.driver.find_element("id", "upload-file").send_keys(script)
        self.page_file("mine.keys")
        self.driver.execute_async_script("Module.velkantPage.sync().then(arguments[0]);")
        self.open("keys=mine")
        page_shot = self.page_file("mine.png")
        headless([WORKSPACE_HELP], self.work)
        self.assert_same_shot(page_shot, os.path.join(self.work, "typed.png"))

    def test_uploaded_names_stay_in_the_programs_directory(self):
        self.open()
        cases = [("my step.csv", "mystep.csv"), ("../../etc/passwd", "passwd"), ("C:\\data\\LAG1.DAT", "LAG1.DAT"),
                 ("Кривая.DAT", "UPLOAD.DAT"), ("...", ""), ("x" * 80 + ".DAT", "x" * 56 + ".DAT")]
        for given, kept in cases:
            with self.subTest(given):
                self.assertEqual(self.js("return Module.velkantPage.safeName(arguments[0])", given), kept)

    def test_function_keys_stay_with_the_program(self):
        # A key-down the page takes is kept from the browser (F5 would reload,
        # F1 open help, F3 search); F11 and F12 stay the browser's.
        self.open()
        for code, kept in [("F%d" % n, True) for n in range(1, 11)] + [("F11", False), ("F12", False),
                                                                      ("Tab", True), ("Backspace", True)]:
            with self.subTest(code):
                prevented = self.js("var e = new KeyboardEvent('keydown', {code: arguments[0], key: arguments[0],"
                                    " cancelable: true, bubbles: true});"
                                    "document.getElementById('screen').dispatchEvent(e); return e.defaultPrevented;",
                                    code)
                self.assertEqual(prevented, kept)

    def picture(self):
        """The canvas's shown size, and whether the page has scroll bars or
        hides a control below the window."""
        return self.js("""
            var s = document.getElementById('screen'), root = document.documentElement;
            var hidden = ['status', 'aspect', 'upload-file', 'files', 'download', 'preview', 'console']
                .filter(function (id) { var r = document.getElementById(id).getBoundingClientRect();
                                        return r.bottom > window.innerHeight || r.right > window.innerWidth; });
            return {width: s.offsetWidth, height: s.offsetHeight,
                    scrolls: root.scrollWidth > window.innerWidth || root.scrollHeight > window.innerHeight,
                    hidden: hidden, inner: [window.innerWidth, window.innerHeight]};""")

    def overflows_at(self, factor):
        """Whether the page would have scroll bars with the picture at `factor`."""
        return self.js("""
            var s = document.getElementById('screen'), b = document.getElementById('below');
            var keep = [s.style.width, s.style.height, b.style.width];
            s.style.width = b.style.width = (640 * arguments[0]) + 'px';
            s.style.height = (arguments[1] * arguments[0]) + 'px';
            var root = document.documentElement;
            var over = root.scrollWidth > window.innerWidth || root.scrollHeight > window.innerHeight;
            s.style.width = keep[0]; s.style.height = keep[1]; b.style.width = keep[2];
            return over;""", factor, 480 if "aspect" in self.driver.current_url else 350)

    def test_picture_takes_the_largest_whole_scale_that_fits(self):
        # (window size, query, the largest factor allowed): the picture is the
        # largest whole multiple that leaves the page without scroll bars and
        # every control in view, ?scale=N at most; a resize fits it anew.
        cases = [((1400, 1000), "", 8), ((1920, 1080), "scale=3", 3), ((1920, 1200), "scale=2", 2),
                 ((1400, 1000), "aspect=4:3", 8), ((1000, 700), "", 8), ((2700, 1500), "", 8), ((760, 600), "", 1)]
        try:
            for size, query, most in cases:
                with self.subTest(size=size, query=query):
                    self.driver.set_window_size(*size)
                    self.open(query)
                    self.wait_for("return document.getElementById('screen').offsetWidth > 0")
                    shown = self.picture()
                    self.assertFalse(shown["scrolls"], shown)
                    self.assertEqual(shown["hidden"], [], shown)
                    factor = shown["width"] // 640
                    if factor == 0:  # not even the picture itself fits: smaller, in its shape
                        self.assertEqual(size, (760, 600))
                        continue
                    self.assertEqual(shown["width"], 640 * factor, shown)
                    self.assertEqual(shown["height"], (480 if "aspect" in query else 350) * factor, shown)
                    self.assertLessEqual(factor, most)
                    if factor < most:
                        self.assertTrue(self.overflows_at(factor + 1), "%d would fit too: %s" % (factor + 1, shown))
            # Resized as a person does, the picture follows both ways.
            self.driver.set_window_size(1400, 1000)
            self.open()
            before = self.picture()["width"]
            self.driver.set_window_size(2700, 1500)
            self.wait_for("return document.getElementById('screen').offsetWidth > %d" % before)
            self.driver.set_window_size(900, 700)
            self.wait_for("return document.getElementById('screen').offsetWidth < %d" % before)
            self.assertFalse(self.picture()["scrolls"])
        finally:
            self.driver.set_window_size(1400, 1000)

    def status(self):
        return self.js("return document.getElementById('status').textContent")

    def test_what_goes_wrong_is_said_in_the_status_line(self):
        bad = os.path.join(self.work, "bad.keys")
        with open(bad, "w", encoding="utf-8") as f:
            f.write("{Right}\n{Nokey}")
        self.open()
        self.driver.find_element("id", "upload-file").send_keys(bad)
        self.page_file("bad.keys")
        self.driver.execute_async_script("Module.velkantPage.sync().then(arguments[0]);")
        for query, said in [("keys=nosuch", "There is no key script nosuch.keys"),
                            ("keys=..%2Fx", "cannot name a key script")]:
            with self.subTest(query):
                # The program starts with the keyboard, which works as without ?keys=.
                self.open(query)
                self.assertIn(said, self.status())
                self.type_keys(TO_WORKSPACE)
                canvas = self.settled_canvas()
                self.assertIn(said, self.status())
                headless([TO_WORKSPACE], self.work)
                self.assert_canvas_shows(canvas, os.path.join(self.work, "typed.png"))
        with self.subTest("a script with a fault"):
            self.driver.get(self.server.url + "?keys=bad")
            self.wait_for("return window.Module && Module.velkantPage && Module.velkantPage.exitCode !== undefined")
            self.assertIn("The key script bad.keys has a fault in line 2", self.status())
        with self.subTest("the program's files do not arrive"):
            self.driver.execute_cdp_cmd("Network.enable", {})
            self.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
            try:
                for blocked in ["velkant.wasm", "velkant.data"]:
                    self.driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*" + blocked]})
                    self.driver.get(self.server.url)
                    with self.subTest(blocked):
                        said = self.wait_for("var t = document.getElementById('status').textContent;"
                                             "return /could not be loaded/.test(t) && t;", fail=False)
                        self.assertIn("Reload the page", said or self.status())
            finally:
                self.driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": []})
                self.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})
                self.driver.execute_cdp_cmd("Network.disable", {})

    def test_farewell_on_the_canvas_and_whole_in_the_text_area(self):
        self.open()
        self.type_keys(LEAVE[:1])
        self.driver.find_element("id", "screen").click()
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        self.wait_for("return Module.velkantPage.exitCode !== undefined")
        self.assertEqual(self.js("return Module.velkantPage.exitCode"), 0)
        expected = headless([LEAVE], self.work)
        self.assertIn("\u2554", expected)  # the box's corner
        # The text area holds the whole text screen and shows all of it.
        area = self.js("var a = document.getElementById('console'), r = a.getBoundingClientRect();"
                       "return {text: a.value, rows: a.scrollHeight <= a.clientHeight,"
                       " columns: a.scrollWidth <= a.clientWidth, inView: r.bottom <= window.innerHeight};")
        self.assertEqual(area["text"].strip("\n"), expected.strip("\n"))
        self.assertEqual([area["rows"], area["columns"], area["inView"]], [True, True, True], "not all in view")
        self.assertIn("The program has ended.", self.status())
        # The canvas shows the text screen as the PC did, the farewell box in it.
        data = self.js("return document.getElementById('screen').toDataURL('image/png')")
        _, _, canvas = read_colours(base64.b64decode(data[data.index(",") + 1:]))
        self.assertIsNone(differences(canvas, exit_screen_picture(expected)))
        self.assertFalse(self.picture()["scrolls"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
