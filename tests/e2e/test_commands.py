"""The commands that do one job and end the run: -7z, -install, -HWIDInstalled: and -?."""

import pytest

from hardware import Device, Driver, plug_in
from harness import BUILD, LOG, make_pack, opening, write_files
from setup_stand_ins import StandIns

CARD = r"PCI\VEN_F001&DEV_0001"
INSTALLED, RESTART = 1, 0x80000000
ERROR_INSTALL_FAILURE, ERROR_NO_MORE_ITEMS, ERROR_NO_SUCH_DEVINST = 1603, 259, 0xE000020B


def test_7z_extracts_and_reports_as_7zip_does(stick):
    make_pack(stick.path / "my pack.7z", {"a/one.txt": "one", "b/two.txt": "two"})
    assert stick.run("-7z", "x", "my pack.7z", "-oout", "a").code == 0
    assert [path.name for path in (stick.path / "out").rglob("*.txt")] == ["one.txt"]

    code, output = stick.run("-7z")
    assert code == 0 and "Usage:" in output and "Ret: 0" in output
    assert stick.run("/7z", "x", "missing.7z").code == 2
    assert stick.run("-7z", "x", "-nonsense").code == 7
    assert stick.run("-7z", "a", "new.7z", "out").code == 2
    assert stick.log() == ""


@pytest.mark.parametrize("inf", [r"card\card.inf", r"\??\S:\stick\card\card.inf"])
def test_install_puts_the_driver_into_windows(stick, machine, inf):
    plug_in(machine, Device("Card", CARD))
    write_files(stick.path / "card", Driver("Card", CARD, name="card").files())
    code, output = stick.run("-install", CARD, inf)
    assert code == INSTALLED, output
    assert list(machine.prefix.glob("drive_c/windows/*/drivers/card.sys"))


@pytest.mark.parametrize("bits", [32, 64])
def test_install_tells_the_outcome_in_its_exit_code(stick, machine, bits):
    awkward = 'USB\\"x" %TEMP% & y\\'
    outcomes = {
        awkward: ({}, INSTALLED),
        "RESTART": ({"reboot": 1}, INSTALLED | RESTART),
        "WORSE": ({"error": ERROR_NO_MORE_ITEMS}, ERROR_NO_MORE_ITEMS),
        "HIGH": ({"error": ERROR_NO_SUCH_DEVINST, "reboot": 1}, ERROR_NO_SUCH_DEVINST),
        "ERROR_ONE": ({"error": 1}, ERROR_INSTALL_FAILURE),
    }
    windows = StandIns(machine, {hwid: answer for hwid, (answer, _) in outcomes.items()},
                       wow64=bits == 64)
    write_files(stick.path, {"my drivers/a.inf": ""})
    for hwid, (_, expected) in outcomes.items():
        assert stick.run("-install", hwid, r"my drivers\a.inf").code == expected, hwid
    assert windows.calls() == [(str(bits), hwid, r"S:\stick\my drivers\a.inf") for hwid in outcomes]
    assert not (machine.temp / "TRN").exists()


def test_install_never_starts_a_companion_that_it_finds(stick, machine):
    windows = StandIns(machine, {CARD: {"hold": 1}}, wow64=True)
    planted = {"TRN/install64.exe": "planted", "TRN/newdev.dll": "planted"}
    write_files(machine.temp, planted)
    write_files(stick.path, {"a.inf": ""})

    program = stick.start("-install", CARD, "a.inf")
    windows.wait_for_call(CARD)
    [companion] = machine.temp.glob("TRN.1/*/*")
    assert companion.read_bytes() == (BUILD / "win32/src/install64/install64.exe").read_bytes()
    windows.release()

    assert program.wait().code == INSTALLED
    assert {str(path.relative_to(machine.temp)): path.read_text()
            for path in machine.temp.glob("TRN*/*")} == planted


def test_the_companion_finds_an_inf_in_a_redirected_folder(stick, machine):
    StandIns(machine, wow64=True)
    write_files(machine.prefix / "drive_c/windows", {"syswow64/a.inf": "", "system32/b.inf": ""})
    for inf in r"System32\a.inf", r"Sysnative\b.inf", r"System32\b.inf":
        assert stick.run("-install", CARD, rf"C:\Windows\{inf}").code == INSTALLED, inf


def test_hwidinstalled_answers_from_the_saved_ids(stick, machine):
    StandIns(machine, {r"USB\VID_0001&PID_0BAD": {"error": 5}})
    write_files(stick.path, {"a.inf": "", "ids.txt": "USB\\VID_0002&PID_0002\r\n"})
    for hwid in r"USB\VID_0001&PID_600D", r"USB\VID_0001&PID_0BAD":
        stick.run("-save-installed-id", "-install", hwid, "a.inf")
    saved = machine.temp / "TRN2/InstalledID.txt"
    assert saved.read_bytes() == b"USB\\VID_0001&PID_600D\r\n"

    answers = {"VID_0001&PID_600D": 1, "VID_0001&PID_0BAD": 0, "vid_0001&pid_600d": 0,
               "VID_0002&PID_0002=ids.txt": 1, "VID_0002&PID_0002=none.txt": 0,
               "VID_0001&PID_600": 24}
    assert {text: stick.run(f"-HWIDInstalled:{text}").code for text in answers} == answers

    assert stick.run("-save-installed-id", "-nogui").code == 0
    assert not saved.exists()


def test_help_shows_a_window_and_ends_the_run(stick, machine):
    program = stick.start("-?")
    machine.window("Command Line options help").key("Escape")
    assert program.wait().code == 0
    assert opening(LOG.BUILD_START) not in stick.log()
