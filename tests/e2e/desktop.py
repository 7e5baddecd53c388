"""A desktop of its own for one end-to-end test: an X server (Xvfb) with a window manager (openbox),
the built programs started on it as a person starts them, real input events (xdotool), and only
what a person or another program can see: the windows the manager lists, their titles, owners,
transient-for settings and stacking order, the processes, the files.

Everything started here is ended here, the programs included, even when the test fails."""

import ctypes
import os
import random
import select
import signal
import subprocess
import time

import numpy

SCREEN = "1280x1024x24"


PR_SET_PDEATHSIG = 1


class DesktopError(AssertionError):
    pass


def _end_with_the_test():
    """Run in each started process before it execs: it is killed when the test process dies,
    however the test ends (a timeout of the test runner kills the test without a clean-up)."""
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


class Window:
    def __init__(self, wid, title, pid, transient_for):
        self.id = wid
        self.title = title
        self.pid = pid
        self.transient_for = transient_for

    def __repr__(self):
        text = f"0x{self.id:x} {self.title!r} pid {self.pid}"
        if self.transient_for:
            text += f" transient for 0x{self.transient_for:x}"
        return text


class Look:
    """How a state of a window looks to a person, for what the window manager cannot tell (which
    page an application shows inside its window): colours at points of the window's area, and
    lines that show a text. Points count as in Desktop.click."""

    TOLERANCE = 40  # per colour channel: gradients, antialiasing
    TEXT_BAND = 4  # rows either side of a line of text that are looked at

    def __init__(self, name, colours=(), written=()):
        self.name = name
        self.colours = list(colours)  # (x, y, (red, green, blue))
        self.written = list(written)  # (x from, x to, y): some dark pixel there, a text

    def points(self):
        for x, y, _ in self.colours:
            yield x, y
        for x0, x1, y in self.written:
            yield x0, y - self.TEXT_BAND
            yield x1, y + self.TEXT_BAND

    def _band(self, x0, x1, y):
        return ((x, row) for x in range(x0, x1 + 1)
                for row in range(y - self.TEXT_BAND, y + self.TEXT_BAND + 1))

    def mismatches(self, pixel):
        """What differs; pixel(x, y) is the colour shown at a point of the window."""
        found = []
        for x, y, colour in self.colours:
            shown = pixel(x, y)
            if any(abs(int(a) - int(b)) > self.TOLERANCE for a, b in zip(shown, colour)):
                found.append(f"({x}, {y}) shows {tuple(int(c) for c in shown)}, not {colour}")
        for x0, x1, y in self.written:
            if not any(_dark(pixel(x, row)) for x, row in self._band(x0, x1, y)):
                found.append(f"no text from ({x0}, {y}) to ({x1}, {y})")
        return found

    def __repr__(self):
        return self.name


def _dark(colour):
    return max(int(c) for c in colour) < 110


def _parse_window_ids(text):
    if "#" not in text:
        return []
    return [int(part.strip(), 16) for part in text.split("#", 1)[1].split(",") if part.strip()]


def process_alive(pid):
    """Whether the process runs (a zombie waiting for its parent counts as ended)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def _parent_pid(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return int(stat.read().rsplit(")", 1)[1].split()[1])
    except OSError:
        return 0


def _command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            return cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return ""


def _environment_holds(pid, entry):
    try:
        with open(f"/proc/{pid}/environ", "rb") as environ:
            return entry.encode() in environ.read().split(b"\0")
    except OSError:
        return False


class Desktop:
    """Xvfb and openbox on a display number of their own, and the programs started on it."""

    def __init__(self, artifacts, marker):
        # marker: an environment entry only the programs of this test carry (their program
        # folder), by which every process they start is found and ended at the close.
        self.artifacts = artifacts
        self.marker = marker
        self.shots = 0
        self.started = []
        self.logs = []
        self.runtime_folder = os.path.join(artifacts, "runtime")
        os.makedirs(self.runtime_folder, mode=0o700, exist_ok=True)
        self.display = None
        self._xvfb = None
        self._wm = None
        try:
            self._start_server()
            self._start_window_manager()
        except BaseException:
            self.close()
            raise

    # --- the server and the window manager -------------------------------------------------

    def _start_server(self):
        # Several tests and people run X servers here: a random number, and the next one when
        # it is taken. -displayfd says when the server is ready.
        number = random.randrange(200, 900)
        for _ in range(40):
            read_end, write_end = os.pipe()
            log = self._log(f"xvfb-{number}.log")
            server = subprocess.Popen(
                ["Xvfb", f":{number}", "-displayfd", str(write_end), "-screen", "0", SCREEN,
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdout=log, stderr=log, start_new_session=True,
                preexec_fn=_end_with_the_test)
            os.close(write_end)
            answer = self._read_line(read_end, 30)
            os.close(read_end)
            if answer == str(number):
                self._xvfb = server
                self.display = f":{number}"
                return
            self._end(server)
            number = 200 + (number - 199) % 700  # the next number, from 200 again after 899
        raise DesktopError("no X server could be started on any of 40 display numbers")

    @staticmethod
    def _read_line(descriptor, timeout):
        """The line the server writes when it is ready (in more than one write, it may be);
        empty when it ends or stays silent first."""
        text = b""
        deadline = time.monotonic() + timeout
        while not text.endswith(b"\n"):
            ready, _, _ = select.select([descriptor], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(descriptor, 32) if ready else b""
            if not chunk:
                return ""
            text += chunk
        return text.decode().strip()

    def _start_window_manager(self):
        log = self._log("openbox.log")
        self._wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.x_environment(),
                                    stdout=log, stderr=log, start_new_session=True,
                                    preexec_fn=_end_with_the_test)
        self.wait_for("the window manager openbox to take the screen",
                      lambda: "window id" in self.xprop_root("_NET_SUPPORTING_WM_CHECK"), 30)

    def _log(self, name):
        log = open(os.path.join(self.artifacts, name), "w")
        self.logs.append(log)
        return log

    def x_environment(self):
        environment = dict(os.environ)
        # The programs run on this display, not offscreen as the one-process tests do.
        environment.pop("QT_QPA_PLATFORM", None)
        environment.pop("WAYLAND_DISPLAY", None)
        environment["DISPLAY"] = self.display
        environment["XDG_RUNTIME_DIR"] = self.runtime_folder
        return environment

    def close(self):
        """Ends every program of this test, then the window manager and the server."""
        for pid in self.test_processes():
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        for process in self.started:
            self._end(process)
        for process in (self._wm, self._xvfb):
            if process:
                self._end(process)
        for log in self.logs:
            log.close()

    @staticmethod
    def _end(process):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(5)

    # --- programs -------------------------------------------------------------------------

    def start(self, argv, cwd, extra_environment, log_name):
        environment = self.x_environment()
        environment.update(extra_environment)
        log = self._log(log_name)
        process = subprocess.Popen(argv, cwd=cwd, env=environment, stdout=log, stderr=log,
                                   start_new_session=True,
                                   preexec_fn=_end_with_the_test)
        self.started.append(process)
        return process

    def test_processes(self):
        """Every process carrying this test's marker, whoever started it."""
        found = []
        for name in os.listdir("/proc"):
            if name.isdigit() and int(name) != os.getpid():
                if _environment_holds(int(name), self.marker):
                    found.append(int(name))
        return found

    def describe_processes(self):
        return [f"{pid} (parent {_parent_pid(pid)}): {_command_line(pid)}"
                for pid in self.test_processes() if process_alive(pid)]

    # --- what the window manager shows ----------------------------------------------------

    def x(self, *argv, check=True):
        result = subprocess.run(list(argv), env=self.x_environment(), capture_output=True,
                                text=True, timeout=30)
        if check and result.returncode != 0:
            raise DesktopError(f"{' '.join(argv)} failed: {result.stderr.strip()}")
        return result.stdout

    def xprop_root(self, name):
        return self.x("xprop", "-root", name, check=False)

    def client_ids(self):
        return _parse_window_ids(self.xprop_root("_NET_CLIENT_LIST"))

    def stacking(self):
        """The managed windows from the bottom to the top."""
        return _parse_window_ids(self.xprop_root("_NET_CLIENT_LIST_STACKING"))

    def active_id(self):
        ids = _parse_window_ids(self.xprop_root("_NET_ACTIVE_WINDOW"))
        return ids[0] if ids else 0

    def window(self, wid):
        text = self.x("xprop", "-id", str(wid), "_NET_WM_NAME", "WM_NAME", "_NET_WM_PID",
                      "WM_TRANSIENT_FOR", check=False)
        title, pid, transient = None, 0, 0
        for line in text.splitlines():
            if line.startswith(("_NET_WM_NAME", "WM_NAME")) and "=" in line and title is None:
                title = line.split("=", 1)[1].strip().strip('"')
            elif line.startswith("_NET_WM_PID") and "=" in line:
                pid = int(line.split("=", 1)[1])
            elif line.startswith("WM_TRANSIENT_FOR") and "#" in line:
                transient = int(line.split("#", 1)[1].strip(), 16)
        return Window(wid, title or "", pid, transient)

    def windows(self):
        return [self.window(wid) for wid in self.client_ids()]

    def screenshot(self, label):
        self.shots += 1
        path = os.path.join(self.artifacts, f"{self.shots:02d}-{label}.png")
        self.x("import", "-window", "root", path, check=False)
        return path

    def describe(self, label):
        """What the screen shows now, for a failure message."""
        try:
            windows = "\n    ".join(repr(w) for w in self.windows()) or "(none)"
            stacking = ", ".join(f"0x{w:x}" for w in self.stacking())
            active = f"0x{self.active_id():x}"
            shot = self.screenshot(label)
        except Exception as error:  # the server itself may be gone
            return f"\n  (the screen could not be read: {error})"
        processes = "\n    ".join(self.describe_processes()) or "(none)"
        return (f"\n  windows:\n    {windows}\n  stacking, bottom to top: {stacking}"
                f"\n  active: {active}\n  processes:\n    {processes}\n  screenshot: {shot}")

    # --- waiting --------------------------------------------------------------------------

    def wait_for(self, what, condition, timeout):
        """Polls the condition until it holds; a failure names what was waited for."""
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise DesktopError(f"waited {timeout} s for {what}" + self.describe("timeout"))
            time.sleep(0.1)

    def wait_window(self, title, owner=None, not_owner=None, timeout=60):
        """The managed window of that title (of the owner process, or of any other but
        not_owner) once it is shown."""
        def shown():
            for w in self.windows():
                if w.title != title:
                    continue
                if owner is not None and w.pid != owner:
                    continue
                if not_owner is not None and w.pid == not_owner:
                    continue
                return w
            return None
        whose = f" of process {owner}" if owner else ""
        return self.wait_for(f'the window "{title}"{whose}', shown, timeout)

    def wait_window_gone(self, window, timeout=15):
        self.wait_for(f"the window {window!r} to close",
                      lambda: window.id not in self.client_ids(), timeout)

    def wait_active(self, window, timeout=15):
        self.wait_for(f"the window {window!r} to become the active window",
                      lambda: self.active_id() == window.id, timeout)

    def wait_process_end(self, pid, what, timeout=15):
        self.wait_for(f"the process {pid} ({what}) to end", lambda: not process_alive(pid),
                      timeout)

    # --- input ----------------------------------------------------------------------------

    def _window_info(self, window):
        values = {}
        for line in self.x("xwininfo", "-id", str(window.id)).splitlines():
            if ":" in line:
                key, value = line.split(":", 1)
                values[key.strip()] = value.strip()
        return values

    def geometry(self, window):
        """Left, top, width and height of the window's own area on the screen."""
        values = self._window_info(window)
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def viewable(self, window):
        """Managed and mapped, on a mapped parent: on the screen for a person to see."""
        if window.id not in self.client_ids():
            return False
        result = subprocess.run(["xwininfo", "-id", str(window.id)], env=self.x_environment(),
                                capture_output=True, text=True, timeout=30)
        return "Map State: IsViewable" in result.stdout

    def wait_ready(self, window, timeout=15):
        """The window on the screen and the active one, taking keys and clicks. A window that is
        shown behind another is brought forward first, as a person does before acting on it."""
        self.wait_for(f"the window {window!r} to be shown", lambda: self.viewable(window),
                      timeout)
        if self.active_id() != window.id:
            self.activate(window)
        self.wait_active(window, timeout)

    def point(self, window, x, y, geometry=None):
        """A point of the window's area on the screen; negative: from the right or bottom."""
        left, top, width, height = geometry or self.geometry(window)
        return left + (x if x >= 0 else width + x), top + (y if y >= 0 else height + y)

    def pixels(self, left, top, width, height):
        """The colours the screen shows in an area (rows of columns of red, green, blue)."""
        data = subprocess.run(
            ["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "+repage",
             "-depth", "8", "rgb:-"], env=self.x_environment(), capture_output=True,
            timeout=30).stdout
        if len(data) != width * height * 3:
            return None
        return numpy.frombuffer(data, numpy.uint8).reshape(height, width, 3)

    def look_mismatches(self, window, look):
        """How the window differs from the look now (empty: it shows it)."""
        if not self.viewable(window):
            return [f"{window!r} is not shown"]
        geometry = self.geometry(window)
        points = [self.point(window, x, y, geometry) for x, y in look.points()]
        left = min(x for x, _ in points)
        top = min(y for _, y in points)
        area = self.pixels(left, top, max(x for x, _ in points) - left + 1,
                           max(y for _, y in points) - top + 1)
        if area is None:
            return ["the screen could not be read"]

        def pixel(x, y):
            screen_x, screen_y = self.point(window, x, y, geometry)
            return area[screen_y - top, screen_x - left]
        return look.mismatches(pixel)

    def wait_shows(self, window, look, timeout=60):
        """Waits until the window is the active one and shows the look (a page of its own, say)."""
        self.wait_ready(window, timeout)
        last = []

        def shown():
            last[:] = self.look_mismatches(window, look)
            return not last
        try:
            self.wait_for(f"{window!r} to show {look!r}", shown, timeout)
        except DesktopError as error:
            raise DesktopError(f"{error}\n  what differed: {'; '.join(last)}") from None

    def click(self, window, x, y, what, look=None):
        """A left click at a point of the window's area, as a person clicks; a negative
        coordinate counts from the right or bottom edge. It waits for the window to be shown
        and active and, given a look, for the window to show it (the page that holds the
        point). The point must show that window."""
        if look is not None:
            self.wait_shows(window, look)
        else:
            self.wait_ready(window)
        screen_x, screen_y = self.point(window, x, y)
        self.x("xdotool", "mousemove", "--sync", str(screen_x), str(screen_y))
        under = self._window_under_pointer()
        if not self._same_window(under, window.id):
            raise DesktopError(f"cannot click {what} in {window!r}: the point ({screen_x}, "
                               f"{screen_y}) shows window 0x{under:x}" + self.describe("covered"))
        self.x("xdotool", "click", "1")

    def click_menu_item(self, window, menu_x, item_x, item_y, what, look=None):
        """Opens a menu of the window's menu bar with a click and clicks one of its items (a
        point of the window's area, which the open menu covers)."""
        self.click(window, menu_x, 9, f"the menu of {what}", look)
        left, top, _, _ = self.geometry(window)
        self.x("xdotool", "mousemove", "--sync", str(left + item_x), str(top + item_y))
        self.wait_for(f"the menu of {what} to open",
                      lambda: self._window_under_pointer() != window.id, 15)
        self.x("xdotool", "click", "1")

    def click_close_box(self, window):
        """A click on the close box the window manager draws in the window's title bar, once
        the window is shown and active."""
        self.wait_ready(window)
        left, top, width, _ = self.geometry(window)
        extents = self.x("xprop", "-id", str(window.id), "_NET_FRAME_EXTENTS")
        frame_top = int(extents.split("=", 1)[1].split(",")[2])
        self.x("xdotool", "mousemove", "--sync", str(left + width - 11),
               str(top - frame_top // 2 - 1))
        self.x("xdotool", "click", "1")

    def _same_window(self, under, wid):
        """Whether the window under the pointer is that window, a part of it or its frame."""
        if under == wid:
            return True
        pattern = lambda number: f"0x{number:x} "
        return (pattern(wid) in self.x("xwininfo", "-tree", "-id", str(under), check=False)
                or pattern(under) in self.x("xwininfo", "-tree", "-id", str(wid), check=False))

    def _window_under_pointer(self):
        for line in self.x("xdotool", "getmouselocation", "--shell").splitlines():
            if line.startswith("WINDOW="):
                return int(line.split("=", 1)[1])
        return 0

    def type_text(self, text, into):
        """Types into the window, once it is the active one (keys go to the active window)."""
        self.wait_ready(into)
        self.x("xdotool", "type", "--delay", "20", text)

    def key(self, *keys, into):
        """Presses keys in the window, once it is the active one."""
        self.wait_ready(into)
        self.x("xdotool", "key", *keys)

    def activate(self, window):
        """Brings the window forward as a task list does (a request to the window manager)."""
        self.x("xdotool", "windowactivate", str(window.id), check=False)
