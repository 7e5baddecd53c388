"""One end-to-end test's surroundings: a fresh copy of the built program folder, a desktop of its
own, the programs' logs and screenshots kept when the test fails, the tables read with dbfread."""

import os
import shutil
import signal
import tempfile
import time
import unittest

import dbfread

from desktop import Desktop

PROGRAMS = ("ombrix2014", "kiv32", "chimramn", "helpview")

# Left by a run of the program in its folder; a fresh folder has none of them.
RUN_LEFTOVERS = ("ftime.", "data.drv", "kiv.drv", "chimra.drv", "wordup", "orig", "results")

# Where the Introductory Screen, the properties screen and the main page have their controls, in
# their maximised windows on a 1280 x 1024 screen (negative: from the right or bottom edge).
CHOOSE_CHEMICAL = (640, 125)
CONTINUE_PICTURE = (640, 541)
SELECT_THIS_CHEMICAL = (-173, -23)
INDUSTRIAL_RELEASES_PANEL = (213, 367)
DOWN_THE_DRAIN_PANEL = (640, 367)
CONSUMER_PANEL = (-213, 367)
RETURN_TO_INTRO = (-206, -23)
QUIT_MENU = (185, 9)
MAIN_PAGE_HELP = (-51, -23)

# A program ends within this many seconds of its last window closing.
END_WITHIN = 15
# A test that has not ended by then says what it was doing, and ends what it started.
TEST_DEADLINE = 240

INTRO = "Ombrix (2014) Introductory Screen"
MAIN_PAGE = "Screening Level Main Page"
KIV_WINDOW = "Consumer Exposure Module (KIV)"


def copy_or_link(source, target):
    """The executables, which no test writes, are linked; every other file is copied."""
    if os.path.basename(source) in PROGRAMS:
        try:
            os.link(source, target)
            return target
        except OSError:
            pass
    return shutil.copy2(source, target)


def read_rows(table):
    return {row["PMN_ID"]: row for row in dbfread.DBF(table, char_decode_errors="strict")}


class EndToEndTest(unittest.TestCase):
    """Each test starts from a fresh program folder on a desktop of its own and ends both."""

    def setUp(self):
        root = os.environ.get("E2E_ARTIFACTS") or tempfile.gettempdir()
        os.makedirs(root, exist_ok=True)
        self.artifacts = tempfile.mkdtemp(prefix=self.id().rsplit(".", 1)[-1] + "-", dir=root)
        self.program = os.path.join(self.artifacts, "program")
        shutil.copytree(os.environ["OMBRIX_PROGRAM_DIR"], self.program, symlinks=True,
                        copy_function=copy_or_link)
        for name in RUN_LEFTOVERS:
            path = os.path.join(self.program, name)
            if os.path.isdir(path):
                shutil.rmtree(path)
            elif os.path.lexists(path):
                os.remove(path)
        # A folder whose report format was chosen at an earlier run: no question about Word.
        with open(os.path.join(self.program, "wordup"), "w") as wordup:
            wordup.write("NOWORD\n")
        self.desktop = Desktop(self.artifacts, f"OMBRIX_PROGRAM_DIR={self.program}")
        self.addCleanup(self.finish)
        signal.signal(signal.SIGALRM, self.overran)
        signal.alarm(TEST_DEADLINE)

    def overran(self, signum, frame):
        raise AssertionError(f"the test ran longer than {TEST_DEADLINE} s"
                             + self.desktop.describe("deadline"))

    def finish(self):
        signal.alarm(0)
        self.desktop.close()
        if self.failed():
            # The logs, screenshots and tables stay for the reader; the executables go.
            for name in PROGRAMS:
                path = os.path.join(self.program, name)
                if os.path.lexists(path):
                    os.remove(path)
            print(f"\nkept for inspection: {self.artifacts}")
        else:
            shutil.rmtree(self.artifacts, ignore_errors=True)

    def failed(self):
        result = getattr(getattr(self, "_outcome", None), "result", None)
        if result is None:
            return True
        return any(test is self for test, _ in result.failures + result.errors)

    # --- starting the programs as a person does -------------------------------------------

    def program_environment(self):
        return {"OMBRIX_PROGRAM_DIR": self.program}

    def start_main_program(self):
        process = self.desktop.start([os.path.join(self.program, "ombrix2014")], self.program,
                                     self.program_environment(), "ombrix2014.log")
        self.main_process = process
        self.main_pid = process.pid
        return self.desktop.wait_window(INTRO, owner=process.pid, timeout=90)

    def assert_ended_by_itself(self, process, log_name):
        """Ended by itself, not by a signal, and without a finding of the sanitizers."""
        self.assertGreaterEqual(process.wait(5), 0, f"{process.args[0]} was killed")
        with open(os.path.join(self.artifacts, log_name), errors="replace") as log:
            text = log.read()
        for finding in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"):
            self.assertNotIn(finding, text, f"{process.args[0]}: {log_name}")

    def start_consumer_model_alone(self):
        d = self.desktop
        kiv_folder = os.path.join(self.program, "kiv")
        process = d.start([os.path.join(kiv_folder, "kiv32.bat")], kiv_folder,
                          self.program_environment(), "kiv32.log")
        splash = d.wait_window("Consumer Exposure Module", owner=process.pid, timeout=90)
        d.key("Return", into=splash)
        d.wait_window_gone(splash)
        return d.wait_window(KIV_WINDOW, owner=process.pid), process

    def open_main_page_of_demo_case(self):
        """Introductory Screen, the properties screen with DEMO-0001 (the shipped case it
        opens on), "Select This Chemical ID", and the main page."""
        d = self.desktop
        intro = self.start_main_program()
        d.click(intro, *CHOOSE_CHEMICAL, "the button that chooses a chemical")
        properties = d.wait_window("PChem/Fate", owner=self.main_pid)
        d.click(properties, *SELECT_THIS_CHEMICAL, '"Select This Chemical ID"')
        d.wait_window_gone(properties)
        d.click(intro, *CONTINUE_PICTURE, "the picture that continues to the main page")
        return d.wait_window(MAIN_PAGE, owner=self.main_pid)

    def leave_main_page(self, main_page):
        """The page takes a click again: "Return to Ombrix(2014) Main Page" closes it."""
        self.desktop.click(main_page, *RETURN_TO_INTRO, '"Return to Ombrix(2014) Main Page"')
        self.desktop.wait_window_gone(main_page, timeout=10)

    def quit_main_program(self):
        """The Introductory Screen's "Quit" ends the main program, cleanly."""
        d = self.desktop
        intro = d.wait_window(INTRO, owner=self.main_pid)
        d.click(intro, *QUIT_MENU, 'the menu "Quit"')
        d.wait_process_end(self.main_pid, "the main program ombrix2014 after Quit", END_WITHIN)
        self.assert_ended_by_itself(self.main_process, "ombrix2014.log")

    def type_into(self, window, point, what, text, look=None):
        """Clicks into an edit (on the page the look shows), replaces its text, leaves by Tab."""
        d = self.desktop
        d.click(window, *point, what, look)
        d.key("ctrl+a", into=window)
        d.type_text(text, into=window)
        d.key("Tab", into=window)

    def scenario_rows(self):
        return read_rows(os.path.join(self.program, "results", "nyr01.dbf"))

    def answer_note(self, title, owner, waiting=None, key="Return"):
        """A message box of the program, answered with a key (Enter: its focused button); when
        the program was started by a waiting window, the box stays in front of that window."""
        note = self.desktop.wait_window(title, owner=owner)
        if waiting is not None:
            self.assert_stays_above(note, waiting)
            # The person clicks the box, which is still in front, to answer it.
            self.desktop.click(note, 10, 10, "the message box")
        self.desktop.key(key, into=note)
        self.desktop.wait_window_gone(note)

    def assert_in_front(self, started, waiting):
        """The started program's window is transient for the waiting window and above it,
        also after the waiting window is brought forward as from a task list."""
        self.assertEqual(started.transient_for, waiting.id,
                         f"{started!r} is not transient for the waiting window {waiting!r}"
                         + self.desktop.describe("not-transient"))
        self.assert_stays_above(started, waiting)

    def assert_stays_above(self, window, waiting):
        """The window stays above the waiting window when that is brought forward. A window
        manager may leave the focus with a modal box of the started program, so the order is
        watched until the waiting window is active, or for three seconds."""
        d = self.desktop
        d.activate(waiting)
        deadline = time.monotonic() + 3
        while True:
            order = d.stacking()
            self.assertIn(window.id, order, d.describe("not-stacked"))
            self.assertGreater(order.index(window.id), order.index(waiting.id),
                               f"{window!r} is below the waiting window {waiting!r} brought "
                               "forward" + d.describe("below"))
            if d.active_id() == waiting.id or time.monotonic() > deadline:
                return
            time.sleep(0.1)
