"""Opening the main window, and finding the rows of its list."""

import re

from harness import LOG, ROOT, wait_until

# In the built-in theme, from the corner of the window's frame.
FIRST_ROW, ROW_PITCH, BLANK_X = 54, 37, 700
# Buttons of the left panels; the last two show in expert mode.
INSTALL, SELECT_ALL, EXTRACT_TO, USE_DRIVER_FOLDER = (80, 111), (80, 128), (80, 316), (80, 333)
# The first two items of a list that has no devices' items, such as the updates item.
FIRST_ITEM, SECOND_ITEM = (500, 52), (500, 90)
THEME = (ROOT / "data/themes/metallic.txt").read_text()


def theme_color(key):
    """As the screen has it: red, green, blue."""
    blue_first = re.search(rf"^{key} += 0x(\w+)", THEME, re.MULTILINE)[1]
    return tuple(bytes.fromhex(blue_first)[::-1])


def row(number, x=BLANK_X):
    return x, FIRST_ROW + number * ROW_PITCH


def open_window(stick, *options):
    """Returns the program and its window, once the first list is complete."""
    program = stick.start("-license", *options)
    window = stick.machine.window("^Tarnel v0.2$")
    stick.wait_for_log(LOG.SYNC_END)
    return program, window


def wait_for_rest(window):
    """Waits until the items have stopped gliding."""
    frames = []

    def is_still():
        frames.append(window.screenshot().tobytes())
        return frames[-8:] == [frames[-1]] * 8

    wait_until(is_still, "the list to come to rest")
