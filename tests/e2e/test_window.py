"""The window, driven by mouse and keyboard and read from the screen."""

import re
import subprocess

import pytest

from demo import PACKS
from hardware import Device, Driver, Installed, plug_in
from harness import LOG, OPTION_BITS, helper, opening, wait_until, write_files
from main_window import THEME, USE_DRIVER_FOLDER, open_window, row, theme_color, wait_for_rest
from setup_stand_ins import StandIns

# Places in the built-in theme, from the corner of the window's frame.
EXPERT_MODE, NEWER_FILTER, BACKGROUND = (24, 246), (24, 399), (9, 400)
CHECKBOX_X, TEXT_X = 183, 300
DEFAULT_FILTERS, SHOW_NEWER = OPTION_BITS.FILTER_DEFAULT, OPTION_BITS.FILTER_SHOW_NEWER
# Every filter, but the one that keeps to one driver for each device.
SHOW_EVERYTHING = sum(bit for name, bit in vars(OPTION_BITS).items()
                      if name.startswith("FILTER_SHOW_")) & ~OPTION_BITS.FILTER_SHOW_ONE
NEWER, WARNING, NO_DRIVER = (
    theme_color(f"DRVITEM_INSIDE_COLOR_{style}") for style in ["SN", "VR", "NM"])


def close(program, window):
    window.close()
    assert program.wait().code == 0


def color_at(window, point):
    """None while the window is too small to hold the point, as it may be between two themes."""
    screen = window.screenshot()
    x, y = point
    width, height = screen.size
    return screen.getpixel(point) if x < width and y < height else None


def ticked_rows(window):
    """A tick is the only deep blue in its checkbox."""
    screen = window.screenshot()

    def is_ticked(x, y):
        return any(b - r > 100 for r, _, b in screen.crop((x - 6, y - 6, x + 6, y + 6)).getdata())

    return [number for number in range(10) if is_ticked(*row(number, CHECKBOX_X))]


def after_rescan(stick, request):
    count = stick.log().count(LOG.SYNC_END)
    request()
    wait_until(lambda: stick.log().count(LOG.SYNC_END) > count, "the rescan")


def announce_device_change(machine):
    wm_devicechange, dbt_devnodes_changed = 0x219, 7
    post = helper("post_message.exe")
    assert machine.run(post, "classMain", str(wm_devicechange), str(dbt_devnodes_changed)).code == 0


def settings(stick):
    return (stick.path / "settings.cfg").read_text()


@pytest.mark.parametrize("key", ["alt+d", "Escape"])
def test_declining_the_licence_ends_the_run(stick, machine, key):
    program = stick.start()
    machine.window("Tarnel License").key(key)
    assert program.wait().code == 0
    assert "-license" not in settings(stick)
    assert LOG.SYNC_BEGIN not in stick.log()


def test_a_list_that_is_ready_before_the_licence_is_accepted_is_shown(demo, machine):
    program = demo.start()
    licence = machine.window("Tarnel License")
    demo.wait_for_log(LOG.BUILD_FINISH)
    licence.key("alt+a")
    machine.window("Check for updates").key("n")
    window = machine.window("^Tarnel v0.2$")
    wait_until(lambda: color_at(window, row(1)) == NEWER, "the first driver")
    close(program, window)
    assert demo.log().count(LOG.SYNC_END) == 1
    assert "-license" in settings(demo) and "-checkupdates" not in settings(demo)


def test_ticks_outlive_a_device_change_but_not_a_fresh_scan(demo, machine):
    program, window = open_window(demo)
    wait_for_rest(window)
    window.key("ctrl+a")
    wait_until(lambda: ticked_rows(window) == list(range(8)), "every tick")
    window.key("ctrl+n")
    for number in 1, 3:
        window.click(*row(number, CHECKBOX_X))
    wait_until(lambda: ticked_rows(window) == [1, 3], "two ticks")

    after_rescan(demo, lambda: announce_device_change(machine))
    wait_for_rest(window)
    assert ticked_rows(window) == [1, 3]

    after_rescan(demo, lambda: window.key("F5"))
    wait_until(lambda: ticked_rows(window) == [], "a fresh list")
    close(program, window)


def test_a_chosen_pack_folder_outlasts_the_test_list(demo, machine):
    folder = machine.temp.with_name("Desktop")  # what the folder dialog proposes
    pack = sorted((demo.path / "drivers").glob("*.7z"))[0]
    write_files(folder, {pack.name: pack.read_bytes()})
    program, window = open_window(demo, "-expertmode")

    def choose_folder():
        window.click(*USE_DRIVER_FOLDER)
        machine.window("Browse for Folder").key("Return")

    after_rescan(demo, choose_folder)
    window.key("ctrl+F6")
    after_rescan(demo, lambda: window.key("F5"))
    close(program, window)
    last_list = demo.log().rpartition("{manager_print")[2]
    packs = set(re.findall(r"^ +Pack: +(.*)$", last_list, re.M))
    assert packs == {f"{machine.windows_path(folder)}\\{pack.name}"}


def test_device_changes_during_a_build_cancel_it_and_cause_one_more(demo, machine):
    windows = StandIns(machine, {"scan": {"hold": 1}})
    program = demo.start("-license")
    window = machine.window("^Tarnel v0.2$")
    for _ in range(2):
        announce_device_change(machine)
    wait_until(lambda: demo.log().count(opening(LOG.DEVICE_CHANGE)) == 2, "both messages")
    windows.release()
    demo.wait_for_log(LOG.BUILD_FINISH)
    close(program, window)
    assert re.findall(r"\*\*\* (\w+) \*\*\*", demo.log()) == ["START", "CANCEL", "START", "FINISH"]
    assert demo.log().count("Indexing drivers") == len(PACKS)  # the cancelled build saved its work


def test_a_filter_changes_the_list_and_is_saved(demo):
    program, window = open_window(demo)
    wait_until(lambda: color_at(window, row(1)) == NEWER, "the first driver")
    window.click(*EXPERT_MODE)
    window.click(*NEWER_FILTER)
    wait_for_rest(window)
    assert NEWER not in [color_at(window, row(number)) for number in range(10)]
    close(program, window)
    assert f"-filters:{DEFAULT_FILTERS - SHOW_NEWER}" in settings(demo)
    assert "-expertmode" in settings(demo)


def test_new_language_and_theme_files_are_picked_up(stick, machine):
    program, window = open_window(stick, "-lang:Pirate", "-theme:Red")
    write_files(stick.path / "tools/TRN", {
        "langs/pirate.txt": 'STR_LANG_NAME = "Pirate"\nSTR_OPENSNAPSHOT = 5\n'
                            'STR_SHOW_SYSINFO = "Ahoy"',
        "themes/red.txt": 'THEME_NAME = "Red"\nMAINWND_INSIDE_COLOR = 0x0000FF'})
    wait_until(lambda: color_at(window, BACKGROUND) == (255, 0, 0), "the new theme")

    def first_label():
        return window.screenshot().crop((50, 36, 140, 50)).getcolors()

    wait_until(lambda: len(first_label()) == 1, "the label to shrink to the new language's word")

    (stick.path / "tools/TRN/themes/red.txt").unlink()
    wait_until(lambda: color_at(window, BACKGROUND) != (255, 0, 0), "the built-in theme")
    close(program, window)


def test_no_number_in_a_theme_stops_the_window(demo):
    themes = demo.path / "tools/TRN/themes"
    keys = re.findall(r"^([A-Z]\w+) ", THEME, re.MULTILINE)
    program, window = open_window(demo, "-theme:Odd", f"-filters:{SHOW_EVERYTHING}", "-expertmode")

    def apply(lines):
        count = demo.log().count("Change odd.txt")
        (themes / "odd.txt").write_text("\n".join([*lines, 'THEME_NAME = "Odd"']))
        wait_until(lambda: demo.log().count("Change odd.txt") > count, "the theme to be read")

    for number in 0, 1, -1, 2**31 - 1, -2**31:
        apply(f"{key} = {number}" for key in keys)
        apply(f"{key} = {number}" for key in keys if not key.startswith(("MAINWND", "DRVLIST")))
    apply(["MAINWND_INSIDE_COLOR = 0x00FF00"])
    wait_until(lambda: color_at(window, BACKGROUND) == (0, 255, 0), "a sound theme")
    close(program, window)


def test_an_autorun_file_raises_a_warning_unless_it_is_trusted(stick, machine):
    write_files(machine.drive, {"autorun.inf": "[NOT_A_VIRUS]\nopen=setup.exe"})
    program, window = open_window(stick)
    wait_for_rest(window)
    assert color_at(window, row(0)) != WARNING

    write_files(machine.drive, {"autorun.inf": "[not_a_virus]\nOPEN=setup.exe"})
    wait_until(lambda: color_at(window, row(0)) == WARNING, "the warning")
    close(program, window)


def test_a_removable_drive_is_searched_for_hiding_places(stick, machine):
    machine.run("reg", "add", r"HKLM\Software\Wine\Drives", "/v", "s:", "/d", "floppy")
    for request in "--kill", "--wait":  # Wine reads the types of its drives only when it starts
        subprocess.run(["wineserver", request], env=machine.env, check=True)
    # Wine takes a name that begins with a dot for hidden.
    write_files(machine.drive, dict.fromkeys(
        ["RECYCLER/a.exe", ".suspect/a.exe", ".trusted/not_a_virus.txt"], ""))
    program, window = open_window(stick)
    wait_until(lambda: {color_at(window, row(n)) for n in (0, 1)} == {WARNING}, "two warnings")
    assert set(re.findall("hidden folder '(.*)'", stick.log())) == {".suspect"}
    close(program, window)


def test_the_snapshots_item_closes_it_and_the_list_shows_this_machine(stick, machine):
    plug_in(machine, Device("Card", [r"USB\CARD"], problem=10))
    stick.run("-nogui", "-preservecfg", "-nostamp", "-log_dir:taken")
    program, window = open_window(stick, r"-ls:taken\state.snp")
    # Below the notice that there are no packs: the snapshot's item, then its device.
    wait_until(lambda: color_at(window, row(2)) == NO_DRIVER, "the snapshot's device")
    wait_for_rest(window)
    window.click(*row(1))
    rescan = LOG.DEVICE_CHANGE % (7, 2)
    wait_until(lambda: LOG.SYNC_END in stick.log().partition(rescan)[2], "this machine's list")
    window.hover(*BACKGROUND)  # a hovered item has colours of its own
    wait_until(lambda: color_at(window, row(1)) == NO_DRIVER, "the device one row up")
    before, _, after = stick.log().partition(rescan)
    assert "Loading state from" in before and "Loading state from" not in after
    close(program, window)


def test_the_texts_of_a_snapshot_never_choose_what_is_run(stick, machine):
    odd_id = 'USB\\A&B "-x" %PATH%'
    installed = Installed(Driver("Card", "CARD"), {"InfPath": "oem 1,x.exe"})
    plug_in(machine, Device("Card", [r"USB\CARD", odd_id], installed=installed, problem=10))
    stick.run("-nogui", "-preservecfg", "-nostamp", "-log_dir:taken")
    program, window = open_window(stick, r"-ls:taken\state.snp")
    wait_until(lambda: color_at(window, row(2)) == NO_DRIVER, "the device")
    wait_for_rest(window)

    def choose(*keys):
        window.click(*row(2, TEXT_X), button=3)
        wait_until(lambda: color_at(window, row(3, TEXT_X + 5)) != color_at(window, BACKGROUND))
        machine.xdotool("key", *keys, "Return")

    choose("Up", "Up")
    stick.wait_for_log(r"refused 'C:\windows\inf\oem 1,x.exe'")
    choose("Down", "Down", "Down", "Right", "Down")
    stick.wait_for_log("/v7/site/search.aspx?q=USB%5CA%26B%20%22-x%22%20%25PATH%25,")
    # The browser comes up over the list, sooner or later.
    machine.window("Internet Explorer").close()
    wait_until(lambda: not machine.windows("Internet Explorer"), "the browser to close")
    choose("Up")
    stick.wait_for_log(r'Run(explorer.exe,/select,"C:\windows\inf\oem 1,x.exe",')
    assert stick.log().count("Run(") == 2
