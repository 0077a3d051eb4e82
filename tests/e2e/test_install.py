"""Install passes in the shipped program: unattended, and worked from the window."""

import re
import shutil
import subprocess
import time

import pytest

from demo import ETHERNET
from hardware import Device, Driver, driver_files, pack_drivers, plug_in
from harness import LOG, PATIENCE, Stick, helper, opening, wait_until, write_files
from main_window import (BLANK_X, EXTRACT_TO, INSTALL, SELECT_ALL, USE_DRIVER_FOLDER, open_window, row,
                         theme_color, wait_for_rest)
from setup_stand_ins import StandIns

LAN, SOUND, CAMERA, MODEM = (rf"PCI\VEN_F001&DEV_000{n}" for n in (1, 2, 3, 4))
DRIVERS = {"lan": Driver("Lan card", LAN, name="lan"),
           "sound": Driver("Sound card", SOUND, name="sound"),
           "camera": Driver("Camera", CAMERA, name="camera")}
UNATTENDED = "-license", "-autoinstall", "-nogui"
FAILED, RESTART = 0x10000, 0x40000000
ACCESS_VIOLATION = 0xC0000005


@pytest.fixture
def cards(stick, machine):
    """Three devices without a driver, and a pack for each, in the order of DRIVERS."""
    plug_in(machine, *(Device(driver.description, driver.ids) for driver in DRIVERS.values()))
    for number, (folder, driver) in enumerate(DRIVERS.items()):
        pack_drivers(stick.path / f"drivers/DP_{number}.7z", {folder: driver})
    return stick


def files_below(folder):
    return sorted(str(path.relative_to(folder)) for path in folder.rglob("*") if not path.is_dir())


def tree(folder):
    """{relative path: bytes, or None for a folder}"""
    return {str(path.relative_to(folder)): None if path.is_dir() else path.read_bytes()
            for path in folder.rglob("*")}


def open_list(stick, *options):
    """The list's rows are the drivers, below the pass's header while there is one."""
    program, window = open_window(stick, "-norestorepnt", *options)
    wait_for_rest(window)
    return program, window


def install_all(window):
    window.click(*SELECT_ALL)
    window.click(*INSTALL)


def close_after_pass(stick, program, window):
    """Returns the exit code."""
    wait_for_results(stick)
    window.close()
    return program.wait().code


def wait_for_results(stick):
    wait_until(lambda: LOG.SYNC_END in stick.log().partition(LOG.DEVICE_CHANGE % (7, 1))[2],
               "the results")


def test_autoinstall_really_installs_and_cleans_up(cards, machine):
    write_files(machine.prefix, {"drive_c/windows/inf/setupapi.dev.log": "Windows' own record"})
    code, output = cards.run(*UNATTENDED, "-nostamp", "-save-installed-id:ids.txt",
                             r"-finish_cmd:echo done>S:\done", r"-finishrb_cmd:echo no>S:\restart")
    assert code == 3, output
    for name in DRIVERS:
        assert list(machine.prefix.glob(f"drive_c/windows/*/drivers/{name}.sys"))
    assert (cards.path / "ids.txt").read_text().split() == [LAN, SOUND, CAMERA]
    assert (cards.path / "logs/setupAPI.log").read_text() == "Windows' own record"
    assert LOG.AUTOINSTALL_RESCAN % 0 in output
    assert not list(machine.temp.glob("TRN*"))
    wait_until((machine.drive / "done").exists, "the finish command")
    assert not (machine.drive / "restart").exists()


def test_autoinstall_on_64_bit_windows_reports_failures_and_the_restart(cards, machine):
    windows = StandIns(machine, {LAN: {"reboot": 1}, SOUND: {"error": 5}}, wow64=True)
    pack = cards.path / "drivers/DP_2.7z"
    assert cards.run("-nogui").code == 0
    damaged = bytearray(pack.read_bytes())
    damaged[40] ^= 0xFF
    pack.write_bytes(damaged)
    write_files(machine.drive, {"mine/letter.txt": "mine", "mine/lan/lan.inf": "mine"})

    code, output = cards.run(*UNATTENDED, "-extractdir:S:\\mine\\",
                             r"-finishrb_cmd:echo yes>S:\restart")
    assert code == 1 + 2 * FAILED + RESTART, output
    assert windows.calls() == [("restore", "100,10", "Installed drivers"),
                               ("64", LAN, r"S:\mine\TRN\lan\lan.inf"),
                               ("64", SOUND, r"S:\mine\sound\sound.inf")]
    assert sorted(path.name for path in (machine.drive / "mine").rglob("*")) == [
        "lan", "lan.inf", "letter.txt"]
    assert (machine.drive / "mine/lan/lan.inf").read_text() == "mine"
    wait_until((machine.drive / "restart").exists, "the finish command")


# 7-Zip's command line, the setup functions and the shell do not take "\??\", which the file
# functions do; "\\?\" leads to the same place.
@pytest.mark.parametrize("option", [r"-extractdir:\??\S:\ext", r"-drp_dir:\??\S:\stick\drivers"])
def test_a_path_in_the_systems_own_space_reaches_7zip_and_windows(cards, machine, option):
    code, output = cards.run(*UNATTENDED, "-norestorepnt", option, r"-log_dir:\??\S:\stick\new\logs",
                             r"-save-installed-id:\??\S:\stick\new\ids.txt")
    assert code == 3, output
    for name in DRIVERS:
        assert list(machine.prefix.glob(f"drive_c/windows/*/drivers/{name}.sys")), name
    assert (cards.path / "new/ids.txt").read_text().split() == [LAN, SOUND, CAMERA]
    assert "ERROR in mkdir_r" not in output + cards.log("new/logs")


def test_a_path_in_the_systems_own_space_reaches_the_companion(cards, machine):
    windows = StandIns(machine, {SOUND: {"error": 5}}, wow64=True)
    code, output = cards.run(*UNATTENDED, "-norestorepnt", r"-extractdir:\??\S:\ext")
    assert code == 2 + FAILED, output
    assert windows.calls() == [("64", hwid, rf"\\?\S:\ext\{name}\{name}.inf")
                               for name, hwid in zip(DRIVERS, (LAN, SOUND, CAMERA))]


# The installed-ID file is the run's own by the place that the system makes of its path.
@pytest.mark.parametrize("ids", [r"drivers\ids.txt", "drivers/ids.txt", r"drivers\x\..\\ids.txt"])
def test_what_a_pass_writes_into_a_watched_folder_is_no_change_that_the_watch_reports(cards, ids):
    code, output = cards.run(*UNATTENDED, r"-extractdir:drivers\scratch",
                             f"-save-installed-id:{ids}")
    assert code == 3, output
    assert (cards.path / "drivers/ids.txt").read_text().split() == [LAN, SOUND, CAMERA]
    assert not [line for line in cards.log().splitlines()
                if "MONITOR:" in line and re.search(r"scratch|ids\.txt", line, re.IGNORECASE)]


# Wine watches a new folder only once it has seen it made, so a file copied into it at once may pass
# unseen: the copy is made again until the watch tells of it.
COPY_PERIOD = 1  # second


def copy_until_reported(stick, source, target):
    reported = rf"{target.relative_to(stick.path)}'".replace("/", "\\")
    deadline = time.monotonic() + PATIENCE
    while reported not in stick.log():
        assert time.monotonic() < deadline, f"no report of {reported}"
        shutil.copy(source, target)
        time.sleep(COPY_PERIOD)


def test_a_folder_that_a_pass_extracted_into_and_removed_is_the_users_when_it_is_made_again(cards):
    program, window = open_list(cards, "-extractdir:drivers")
    install_all(window)
    wait_for_results(cards)
    assert sorted(path.name for path in (cards.path / "drivers").iterdir()) == [
        "DP_0.7z", "DP_1.7z", "DP_2.7z"]
    for folder in "lan", "other":
        (cards.path / "drivers" / folder).mkdir()
        copy_until_reported(cards, cards.path / "drivers/DP_0.7z",
                            cards.path / f"drivers/{folder}/DP_user_lan.7z")
    window.close()
    assert program.wait().code == 3


def test_a_crash_in_a_driver_installation_is_the_end_of_the_log(cards, machine):
    StandIns(machine, {SOUND: {"crash": 1}})
    assert cards.run(*UNATTENDED).code == ACCESS_VIOLATION
    assert cards.log().endswith(LOG.CRASHED % 11 + LOG.FOOTER)


def test_a_crash_as_the_first_pass_begins_keeps_the_snapshot_of_the_scan(demo, machine):
    StandIns(machine, {ETHERNET.ids: {"crash": 1}})
    # The first pass begins while the scan is saved, after the index files of every new pack; and
    # eight runs side by side vary the timing.
    spare = pack_drivers(demo.path / "drivers/DP_Spare_0.7z", {"spare": Driver("Spare", "SPARE")})
    for number in range(1, 20):
        shutil.copy(spare, spare.with_name(f"DP_Spare_{number}.7z"))
    sticks = [demo, *(Stick(machine, name=f"stick{number}", like=demo) for number in range(1, 8))]
    runs = [stick.start(*UNATTENDED, "-nostamp", "-norestorepnt") for stick in sticks]
    for stick, run in zip(sticks, runs):
        assert run.wait().code == ACCESS_VIOLATION, stick.path
        assert stick.log().endswith(LOG.CRASHED % 11 + LOG.FOOTER), stick.path
        assert sorted(path.name for path in (stick.path / "logs").iterdir()) == [
            "log.txt", "state.snp"], stick.path

    loads = [stick.start("-nogui", r"-ls:logs\state.snp") for stick in sticks]
    for stick, load in zip(sticks, loads):
        assert load.wait().code == 0
        log = stick.log()
        assert r"Loading state from 'logs\state.snp'" in log and "FAILED(" not in log, stick.path


def test_path_mode_installs_loose_drivers_in_place(stick, machine):
    plug_in(machine, Device("Lan card", LAN))
    windows = StandIns(machine)
    write_files(machine.drive / "my drivers", driver_files({"lan": DRIVERS["lan"]}))
    assert stick.run("-license", "-PATH", r"S:\my drivers").code == 1
    assert windows.calls() == [("32", LAN, r"S:\my drivers\lan\lan.inf")]


def test_a_pack_cannot_reach_out_of_its_folder(stick, machine, tmp_path):
    plug_in(machine, Device("Lan card", LAN), Device("Sound card", SOUND))
    windows = StandIns(machine)
    outside, source = tmp_path / "outside", tmp_path / "source"
    write_files(outside, {"file": "the user's"})
    drivers = driver_files({"-lan": DRIVERS["lan"], "@sound": DRIVERS["sound"]})
    escapes = {"-lan/1": "-lan/up/file", "-lan/2": "-lan/root/new",
               "-lan/3": "-lan/../../outside/new"}
    write_files(source, drivers | dict.fromkeys(escapes, "hostile"))
    for name, target in ("up", "../../outside"), ("root", "S:/outside"), ("near", "lan.inf"):
        (source / "-lan" / name).symlink_to(target)
    pack = stick.path / "drivers/DP_Links.7z"
    subprocess.run(["7zz", "a", "-snl", "-bso0", pack, "."], cwd=source, check=True)
    subprocess.run(["7zz", "rn", "-bso0", pack, "--", *sum(escapes.items(), ())], check=True)

    assert stick.run(*UNATTENDED, r"-extractdir:S:\kept", "-keeptempfiles").code == 2
    assert windows.installed() == [LAN, SOUND]
    assert files_below(outside) == ["file"] and (outside / "file").read_text() == "the user's"
    assert files_below(tmp_path / "kept") == sorted(
        [*drivers, "-lan/outside/new", "-lan/root/new", "-lan/up/file"])


# Folders that 7-Zip would write under another name, and those for which Windows opens a device.
REFUSED_FOLDERS = "lan.", "lan. ", "com0", "COM¹", "lpt³.x", "CONIN$", "conout$ .y"


@pytest.fixture
def odd_names(stick, machine):
    """A pack for each refused folder and one for "LAND~21G", each for a device of its own, and
    what the user's S:\\x holds: the folders that 7-Zip would make of the first three, and
    "landrivers", whose short name under Wine is the last."""
    ports = {f"port{n}": Driver(f"Port {n}", rf"PCI\VEN_F002&DEV_000{n}", name="port")
             for n in range(len(REFUSED_FOLDERS) - len(DRIVERS))}
    drivers = {**DRIVERS, **ports, "modem": Driver("Modem", MODEM, name="modem")}
    plug_in(machine, *(Device(driver.description, driver.ids) for driver in drivers.values()))
    folders = dict(zip((*REFUSED_FOLDERS, "LAND~21G"), drivers.values()))
    for number, (folder, driver) in enumerate(folders.items()):
        pack_drivers(stick.path / f"drivers/DP_{number}.7z", {folder: driver})
    users = machine.drive / "x"
    write_files(users, {f"{name}/mine.txt": "mine"
                        for name in ("lan_", "lan__", "_com0", "landrivers")})
    return users, tree(users)


def assert_refused_and_left_alone(stick, odd_names):
    users, before = odd_names
    assert tree(users) == before
    assert stick.log().count("unsafe name") == len(REFUSED_FOLDERS)


def test_names_that_7zip_would_change_are_refused(stick, machine, odd_names):
    windows = StandIns(machine)
    code, output = stick.run(*UNATTENDED, "-norestorepnt", r"-extractdir:S:\x")
    assert code == 1 + len(REFUSED_FOLDERS) * FAILED, output
    assert_refused_and_left_alone(stick, odd_names)
    assert windows.calls() == [("32", MODEM, r"S:\x\TRN\LAND~21G\modem.inf")]


def test_extract_to_refuses_names_that_7zip_would_change(stick, machine, odd_names):
    target = machine.temp.with_name("Desktop")
    program, window = open_list(stick, "-expertmode", r"-extractdir:S:\x")
    window.click(*SELECT_ALL)
    window.click(*EXTRACT_TO)
    machine.window("Browse for Folder").key("Return")
    machine.window("^Desktop$")
    window.click(*row(9))
    assert close_after_pass(stick, program, window) == len(REFUSED_FOLDERS) * FAILED
    assert_refused_and_left_alone(stick, odd_names)
    assert files_below(target / "drivers") == [f"LAND~21G/modem.{kind}"
                                               for kind in ("cat", "inf", "sys")]


def test_known_prompts_are_answered_while_a_driver_installs(stick, machine):
    windows = StandIns(machine, {LAN: {"hold": 1}})
    write_files(stick.path, {"a.inf": ""})

    def prompt(*geometry):
        return machine.start(helper("prompt.exe"), "Prompt", *map(str, geometry))

    stranger = prompt(500, 270, 47, 139, 448, 86)
    machine.window("Prompt")
    program = stick.start("-install", LAN, "a.inf")
    for geometry in (500, 270, 47, 139, 448, 87), (610, 212, 333, 118, 94, 23):
        assert prompt(*geometry).wait().code == 0
    windows.release()
    assert program.wait().output.count(LOG.AUTOCLICKER_FIRED) == 2
    assert stranger.running()


def test_shift_click_installs_that_driver_at_once(cards, machine):
    windows = StandIns(machine)
    program, window = open_list(cards)
    machine.xdotool("windowfocus", "--sync", window.id, "keydown", "shift")
    window.click(*row(1))
    machine.xdotool("keyup", "shift")
    assert close_after_pass(cards, program, window) == 1
    assert windows.installed() == [SOUND]


def test_a_click_on_the_header_stops_the_wait_for_a_pack(cards, machine):
    windows = StandIns(machine)
    program, window = open_list(cards)
    (cards.path / "drivers/DP_1.7z").unlink()
    install_all(window)
    cards.wait_for_log(LOG.WAITING_FOR_PACKS)
    wait_for_rest(window)
    window.click(*row(0))
    assert close_after_pass(cards, program, window) == 1
    assert windows.installed() == [LAN]
    assert not list(machine.temp.glob("TRN*"))


@pytest.mark.parametrize("autoclose", [False, True])
def test_closing_lets_the_current_driver_finish_and_skips_the_rest(cards, machine, autoclose):
    windows = StandIns(machine, {LAN: {"hold": 1}})
    program, window = open_list(cards, *["-autoclose"] * autoclose)
    install_all(window)
    windows.wait_for_call(LAN)
    window.close()
    if autoclose:
        wait_until(lambda: not machine.windows("Tarnel v"), "the window to close")
    else:
        machine.window("Canceling").key("alt+y")
        # A running pass ignores a rescan, and a stopping one has to survive it.
        wait_until(lambda: window.key("F5") or opening(LOG.DEVICE_CHANGE) in cards.log(), "the stop")
        cards.wait_for_log(opening(LOG.CURRENT_ITEM_MOVED))
    assert program.running()
    windows.release()
    assert (program.wait().code if autoclose else close_after_pass(cards, program, window)) == 1
    assert windows.installed() == [LAN]
    assert not list(machine.temp.glob("TRN*"))


def test_the_reboot_option_restarts_windows_after_the_pass(cards, machine):
    windows = StandIns(machine)
    program, window = open_list(cards, "-autoclose")
    window.key("ctrl+r", "F5")  # a rescan alone neither installs nor restarts
    wait_until(lambda: cards.log().count(LOG.BUILD_FINISH) > 1, "the rescan")
    wait_for_rest(window)
    window.click(*row(2))
    window.key("ctrl+i")
    code, output = program.wait()
    assert code == 1 and "Run(Shutdown.exe,-r -t 3," in output and "ERROR with" not in output
    assert windows.installed() == [CAMERA]


def test_extract_to_makes_a_stick_of_the_ticked_drivers(cards, machine):
    windows = StandIns(machine)
    target = machine.temp.with_name("Desktop")  # what the folder dialog proposes
    assert not target.is_symlink()
    write_files(target, {"letter.txt": "mine"})
    program, window = open_list(cards, "-expertmode")
    window.click(*row(0))
    window.click(*EXTRACT_TO)
    machine.window("Browse for Folder").key("Return")
    machine.window("^Desktop$")  # The opened folder takes the keyboard.
    window.click(*row(9))
    assert close_after_pass(cards, program, window) == 0
    assert files_below(target) == sorted(
        [*driver_files({"drivers/lan": DRIVERS["lan"]}), "drv.exe", "letter.txt"])
    assert (target / "drv.exe").read_bytes() == cards.program.read_bytes()
    assert windows.calls() == []


def test_an_extract_pass_leaves_no_mark_on_the_pinned_items(cards, machine):
    """Its hidden summary keeps the wider outline of a finished pass, under the lowest of them."""
    program, window = open_list(cards, "-expertmode")
    window.click(*row(0))
    window.click(*EXTRACT_TO)
    machine.window("Browse for Folder").key("Return")
    machine.window("^Desktop$").close()
    # The folder's window covers the buttons while it closes, and a click on it then keeps it open.
    wait_until(lambda: not machine.windows("^Desktop$"), "the folder to close")
    wait_until(lambda: LOG.SYNC_END in cards.log().partition(LOG.DEVICE_CHANGE % (7, 1))[2],
               "the results")
    syncs = cards.log().count(LOG.SYNC_END)
    window.click(*USE_DRIVER_FOLDER)  # Its item is pinned above the drivers.
    machine.window("Browse for Folder").key("Return")
    wait_until(lambda: cards.log().count(LOG.SYNC_END) > syncs, "the folder's list")
    window.hover(BLANK_X, 400)
    wait_for_rest(window)
    assert window.screenshot().getpixel(row(1, 200)) == theme_color("DRVITEM_INSIDE_COLOR_IF")
    done = theme_color("DRVITEM_OUTLINE_COLOR_D1")
    assert done not in (color[:3] for _, color in window.screenshot().getcolors(1 << 20))
    window.close()
    assert program.wait().code == 0


def test_f7_records_the_geometry_of_a_prompt(stick, machine):
    machine.start(helper("prompt.exe"), "Unknown prompt", "300", "200", "10", "20", "80", "25")
    machine.window("Unknown prompt")
    _, window = open_window(stick)
    window.key("F7")
    machine.window("^Message$")
    assert "'Unknown prompt'" in stick.log()
    assert "* MainWindow (300,200) (300,200)\n* Child (10,20,80,25)\n" in stick.log()
