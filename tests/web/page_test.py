"""The page in headless Chromium, checked against the headless program.

The same key scripts run in the page (?keys=NAME) and in the native
program with VELKANT_VIDEO=headless; the page's canvas and its shots must
show the same pixels as the headless shots, its saved files must hold the
same bytes, and its text screen the same farewell.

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
from png_reader import read_colours  # noqa: E402

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

PAGE_DIR, VELKANT, RUN_DIR, SCRIPTS = (os.path.abspath(a) for a in sys.argv[1:5])
STANDARD = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
            0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
# Keys as a key script names them, and as the browser's keyboard sends them.
KEY_NAMES = {"{Right}": Keys.RIGHT, "{Left}": Keys.LEFT, "{Up}": Keys.UP, "{Down}": Keys.DOWN,
             "{Enter}": Keys.ENTER, "{Bksp}": Keys.BACKSPACE, "{F1}": Keys.F1, "{F3}": Keys.F3,
             "{F6}": Keys.F6}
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


def chromium():
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    options.add_argument("--headless=new")
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to run as root otherwise
    options.add_argument("--disable-dev-shm-usage")  # containers have a small /dev/shm
    options.add_argument("--window-size=1400,1000")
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
        cls.driver = chromium()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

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

    def wait_for(self, script, timeout=20):
        end = time.time() + timeout
        while time.time() < end:
            value = self.js(script)
            if value:
                return value
            time.sleep(0.05)
        self.fail("the page never answered: " + script)

    def page_file(self, name):
        """A file of the program's directory in the page, once it exists."""
        self.wait_for("return Module.FS.analyzePath('/velkant/%s').exists" % name)
        text = self.js("var b = Module.FS.readFile('/velkant/%s'); var s = '';"
                       "for (var i = 0; i < b.length; ++i) s += String.fromCharCode(b[i]);"
                       "return btoa(s);" % name)
        return base64.b64decode(text)

    def download(self, name):
        """The file `name` as the page's Download button hands it over."""
        target = os.path.join(self.work, "downloads")
        os.makedirs(target, exist_ok=True)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": target})
        self.js("Module.velkantPage.listFiles(); document.getElementById('files').value = arguments[0];", name)
        self.driver.find_element("id", "download").click()
        path = os.path.join(target, name)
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
        press at a time, each once the program has answered the last."""
        self.driver.find_element("id", "screen").click()
        for key in keys:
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
        self.driver.find_element("id", "preview").click()
        preview = self.page_file("LPT1.png")
        subprocess.run([os.path.join(os.path.dirname(VELKANT), "velkant-escp"), "--dpi", "240", "LPT1.PRN"],
                       cwd=self.work, check=True, capture_output=True, timeout=60)
        self.assert_same_shot(preview, os.path.join(self.work, "LPT1.png"))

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

    def test_screen_is_scaled_by_whole_factors(self):
        cases = [("scale=2", (1280, 700)), ("scale=3", (1920, 1050)), ("scale=1&aspect=4:3", (640, 480)),
                 ("scale=2&aspect=4:3", (1280, 960))]
        for query, size in cases:
            with self.subTest(query):
                self.open(query)
                shown = self.js("var s = document.getElementById('screen');"
                                "return [s.offsetWidth, s.offsetHeight, s.width, s.height];")
                self.assertEqual(tuple(shown), size + (640, 350))
        # Fitted to the window: the largest whole factor the window holds.
        self.open()
        width, height, inner = self.js("var s = document.getElementById('screen');"
                                       "return [s.offsetWidth, s.offsetHeight, window.innerWidth];")
        self.assertEqual(width % 640, 0)
        self.assertEqual(height * 640, width * 350)  # the same factor both ways
        self.assertLessEqual(width, inner)

    def test_farewell_in_the_text_area(self):
        self.open("keys=leave")
        self.wait_for("return Module.velkantPage.exitCode !== undefined")
        farewell = self.js("return document.getElementById('console').value")
        self.assertEqual(self.js("return Module.velkantPage.exitCode"), 0)
        expected = headless(["leave"], self.work)
        self.assertIn("\u2554", farewell)  # the box's corner
        self.assertEqual(farewell.strip("\n"), expected.strip("\n"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
