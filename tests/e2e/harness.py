"""What the end-to-end tests share: a throwaway Windows machine and a stick to plug into it.

    def test_something(stick):
        make_pack(stick.path / "drivers/DP_Net_1.7z", {"net/a.inf": "[Version]"})
        assert stick.run("-nogui").code == 0
        assert "DP_Net_1.7z" in stick.log()

The fixtures `machine` and `stick` are in conftest.py.
"""

import ast
import ctypes
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
from pathlib import Path, PureWindowsPath
from types import SimpleNamespace
from typing import NamedTuple

from PIL import ImageGrab

ROOT = Path(__file__).resolve().parents[2]
BUILD = ROOT / "build"
CODE_PAGE = "cp1252"
PATIENCE = 120  # seconds; only a failing test waits this long


def _log_lines():
    header = (ROOT / "src/core/log_lines.h").read_text()
    literal = r'"(?:[^"\\]|\\.)*"'
    lines = re.findall(rf"std::string_view LOG_(\w+) =\s*((?:{literal}\s*)+);", header)
    return {name: "".join(map(ast.literal_eval, re.findall(literal, value))) for name, value in lines}


def _option_bits():
    """The flags, verbose bits and filters that src/core/options.h defines, worked out."""
    header = (ROOT / "src/core/options.h").read_text()
    bits = {}
    # Numbers, names defined above, | and -: Python reads them as C does.
    for name, value in re.findall(r"constexpr std::uint32_t (\w+) =\s*([\w\s|+-]+);", header):
        bits[name] = eval(f"({value})", {"__builtins__": {}}, bits)
    return bits


def _revision():
    about = (ROOT / "src/core/about.h").read_text()
    return int(re.search(r"^constexpr int REVISION = (\d+);$", about, re.M)[1])


def resource_id(name):
    """The number of a control or a resource, as resources/resource.h defines it."""
    header = (ROOT / "resources/resource.h").read_text()
    return int(re.search(rf"^#define {name} (\d+)$", header, re.M)[1])


REVISION = _revision()
PROGRAM = f"TRN_R{REVISION}.exe"

# The program's formats of the lines that mark the steps of a run, as LOG.SYNC_END.
LOG = SimpleNamespace(**_log_lines())

# The bits of the options' words, as OPTION_BITS.FILTER_DEFAULT.
OPTION_BITS = SimpleNamespace(**_option_bits())


# Fewer letters than this are found all over a log.
MIN_OPENING = 3


def opening(line):
    """What a line of LOG says before its first value. It must tell that line from the others,
    or whatever looks for it would find anything."""
    text = line.partition("%")[0]
    others = (other for other in vars(LOG).values() if other != line)
    if len(text.strip()) < MIN_OPENING or any(text in other for other in others):
        raise ValueError(f"{line!r} opens with too little to be told from other lines")
    return text


def wait_until(condition, what=None, timeout=PATIENCE):
    """Returns the first true value of condition()."""
    deadline = time.monotonic() + timeout
    while not (value := condition()):
        assert time.monotonic() < deadline, f"gave up waiting for {what or condition}"
        time.sleep(0.05)
    return value


def write_files(folder, files):
    """Creates {relative path: text or bytes} under folder."""
    for name, content in files.items():
        path = Path(folder, name)
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content.encode(CODE_PAGE) if isinstance(content, str) else content)


def make_pack(path, files, *switches):
    """Makes a 7z archive of {relative path: text or bytes}; switches are 7-Zip's, as "-ms=off"."""
    path.parent.mkdir(parents=True, exist_ok=True)
    path.unlink(missing_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        write_files(folder, files)
        command = ["7zz", "a", "-t7z", "-bso0", "-bsp0", *switches, path.resolve(), "."]
        subprocess.run(command, cwd=folder, check=True)
    return path


def helper(name, bits=32):
    """A program or DLL that a CMakeLists.txt declares with tarnel_test_program."""
    return BUILD / f"win{bits}" / "helpers" / name


def _enter_network(namespace):
    if ctypes.CDLL(None, use_errno=True).setns(namespace.fileno(), 0) != 0:
        raise OSError(ctypes.get_errno(), "cannot change network namespace; use scripts/e2e")


class Result(NamedTuple):
    code: int  # all 32 bits, unsigned
    output: str  # stdout and stderr, with "\n" for line ends


class Process:
    """A Windows program that has been started. It ends with its machine at the latest."""

    def __init__(self, machine, command_line, cwd, env):
        interfaces = [name for _, name in socket.if_nameindex()]
        assert interfaces == ["lo"], "programs start only where there is no network but loopback"
        folder = Path(tempfile.mkdtemp(dir=machine.prefix.parent))
        self._output, self._code = folder / "output", folder / "code"
        with self._output.open("wb") as output:
            self._launcher = subprocess.Popen(
                ["wine64", helper("launch.exe", 64), machine.windows_path(self._code), command_line],
                cwd=cwd, env=machine.env | env,
                stdin=subprocess.DEVNULL, stdout=output, stderr=output)

    def running(self):
        return self._launcher.poll() is None

    def output(self):
        return self._output.read_text(CODE_PAGE, "replace")

    def wait(self, timeout=PATIENCE):
        wait_until(lambda: not self.running(), "the program to end", timeout)
        assert self._code.exists(), f"no exit code: {self.output()}"
        return Result(int(self._code.read_text()), self.output())

    def kill(self):
        self._launcher.kill()
        self._launcher.wait()


class Window:
    """A top-level window. Coordinates are relative to it.

    There is no window manager: a window has no frame, and nothing gives it the focus unasked.
    """

    def __init__(self, machine, window_id):
        self.machine, self.id = machine, window_id

    def title(self):
        return self.machine.xdotool("getwindowname", self.id)

    def geometry(self):
        """(x, y, width, height) on the screen."""
        lines = self.machine.xdotool("getwindowgeometry", "--shell", self.id).split()
        values = dict(line.split("=") for line in lines)
        return tuple(int(values[name]) for name in ("X", "Y", "WIDTH", "HEIGHT"))

    def hover(self, x, y):
        self.machine.xdotool("mousemove", "--window", self.id, x, y)

    def click(self, x, y, button=1):
        """Buttons are X's: 1 left, 3 right, 4 and 5 the wheel."""
        self.hover(x, y)
        self.machine.xdotool("click", button)

    def key(self, *keys):
        """Presses keys by their X names, as "Return" or "ctrl+F6"."""
        strokes = []
        for *held, key in (each.split("+") for each in keys):
            # Left to itself, xdotool lets go of the modifiers first.
            modifiers = "+".join(held)
            strokes += ["keydown", modifiers, "key", key, "keyup", modifiers] if held else ["key", key]
        self.machine.xdotool("windowfocus", "--sync", self.id, *strokes)

    def close(self):
        self.key("alt+F4")

    def screenshot(self):
        x, y, width, height = self.geometry()
        return self.machine.screenshot().crop((x, y, x + width, y + height))


class Machine:
    """A scripts/wine-box, with its own prefix, display and loopback network.

    While it is open the calling thread lives in that network, so servers that a test starts are
    within the program's reach and may use fixed ports. The given folder is its drive S:.
    """

    def __init__(self, drive):
        self.drive = Path(drive).resolve()
        self._processes = []
        self._outside = open("/proc/thread-self/ns/net")
        report_and_wait = ("import json, os, sys;"
                           "print(json.dumps(dict(os.environ)), flush=True); sys.stdin.read()")
        self._box = subprocess.Popen(
            [ROOT / "scripts/wine-box", sys.executable, "-c", report_and_wait],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.env = json.loads(self._box.stdout.readline())
        self.prefix = Path(self.env["WINEPREFIX"])
        (self.prefix / "dosdevices/s:").symlink_to(self.drive)
        with open(f"/proc/{self._box.pid}/ns/net") as inside:
            _enter_network(inside)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        for process in self._processes:
            process.kill()
        with self._outside:
            _enter_network(self._outside)
        self._box.communicate()

    def windows_path(self, path):
        path = Path(path).resolve()
        for letter, top in ("S", self.drive), ("C", self.prefix / "drive_c"), ("Z", Path("/")):
            if path.is_relative_to(top):
                return str(PureWindowsPath(f"{letter}:/", path.relative_to(top)))

    def host_path(self, windows_path):
        """The reverse of windows_path. Letter case must be that of the files."""
        path = PureWindowsPath(windows_path)
        return self.prefix.joinpath("dosdevices", path.drive.lower(), *path.parts[1:]).resolve()

    @property
    def temp(self):
        """The folder that %TEMP% names."""
        return next(self.prefix.glob("drive_c/users/*/Temp"))

    def start(self, *words, tail="", cwd=None, env=None):
        """Starts a Windows command. Words are quoted as needed and a Path becomes a Windows path;
        tail is appended as it stands."""
        words = [self.windows_path(word) if isinstance(word, Path) else word for word in words]
        command_line = " ".join(filter(None, [subprocess.list2cmdline(words), tail]))
        self._processes.append(Process(self, command_line, cwd or self.drive, env or {}))
        return self._processes[-1]

    def run(self, *words, timeout=PATIENCE, **options):
        return self.start(*words, **options).wait(timeout)

    def replace_system_dll(self, name, stand_in=None):
        """Puts a helper DLL, in both widths, in the place of the system's DLL of that name."""
        for folder, bits in ("syswow64", 32), ("system32", 64):
            target = self.prefix / "drive_c/windows" / folder / name
            target.unlink(missing_ok=True)  # a hard link that all machines share
            shutil.copy(helper(stand_in or name, bits), target)
        self.env["WINEDLLOVERRIDES"] += f";{name}=n"

    def xdotool(self, *arguments, check=True):
        done = subprocess.run(["xdotool", *map(str, arguments)], env=self.env, check=check,
                              stdout=subprocess.PIPE, text=True, timeout=PATIENCE)
        return done.stdout.strip()

    def windows(self, title=".+"):
        """The visible windows whose title matches a regular expression."""
        found = self.xdotool("search", "--onlyvisible", "--name", title, check=False)
        return [Window(self, window_id) for window_id in found.split()]

    def window(self, title):
        """Waits for such a window."""
        return wait_until(lambda: self.windows(title), f"a window called {title!r}")[0]

    def screenshot(self):
        """The whole screen as a PIL image."""
        return ImageGrab.grab(xdisplay=self.env["DISPLAY"])


class Stick:
    """A fresh copy of build/dist at S:\\stick, which is the program's current folder; or, given
    another stick, a copy of all that it holds under another name."""

    def __init__(self, machine, bits=32, name="stick", like=None):
        self.machine = machine
        self.path = machine.drive / name
        self.program = self.path / PROGRAM
        shutil.copytree(like.path if like else BUILD / "dist", self.path)
        if bits == 64:
            self.use_build(64)

    def use_build(self, bits):
        """Swaps the program for that of the other width and leaves all else on the stick."""
        shutil.copy(BUILD / {32: "dist", 64: "win64"}[bits] / PROGRAM, self.program)

    def start(self, *arguments, **options):
        return self.machine.start(self.program, *arguments, **{"cwd": self.path, **options})

    def run(self, *arguments, timeout=PATIENCE, **options):
        return self.start(*arguments, **options).wait(timeout)

    def spelled_by_host(self, text):
        """Puts the stick's path on the host in the place of "{stick}". Under Wine a path that
        begins with '/' is one of the host's, and so is one that begins with "\\??\\unix\\" or
        "\\\\?\\unix\\": "{unix}" stands for "\\unix" and the host's path with backslashes."""
        return text.format(stick=self.path, unix="\\unix" + str(self.path).replace("/", "\\"))

    def log(self, folder="logs"):
        """The newest log as far as it is written; empty while there is none."""
        logs = sorted((self.path / folder).glob("*log.txt"), key=os.path.getmtime)
        return logs[-1].read_text(CODE_PAGE, "replace") if logs else ""

    def wait_for_log(self, text, timeout=PATIENCE):
        wait_until(lambda: text in self.log(), f"{text!r} in the log", timeout)
