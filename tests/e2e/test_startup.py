"""The options, the log and settings.cfg, from the start of a run to its end."""

import itertools
import re
import threading
from contextlib import contextmanager

import pytest

from harness import CODE_PAGE, LOG, OPTION_BITS, PROGRAM, REVISION, opening, write_files

PATIENCE_OF_A_RUN = 60  # seconds; a -nogui run on an empty stick takes a few


def test_a_run_logs_its_settings_and_times_and_rewrites_settings_cfg(stick):
    write_files(stick.path, {"settings.cfg": "# mine\r\n-port:1 -license\r\n/hintdelay:7\r\n"})

    code, output = stick.run("-nogui", "-port:2", "-bogus", tail=r'"-drp_dir:Größe packs\\"')

    assert code == 0
    assert "Unknown argument '-bogus'" in output
    [log_file] = (stick.path / "logs").glob("*log.txt")
    assert re.fullmatch(r"\d{4}(_\d\d){2}_(_\d\d){3}__.+_log\.txt", log_file.name)
    log = log_file.read_bytes().decode("cp1252")
    header = LOG.HEADER % (f"R{REVISION}", 27, 12, 2014)
    assert log.startswith(header.replace("\n", "\r\n") + "Settings\r\n  drp_dir='Größe packs\\'\r\n")
    times = r"\r\nTimes\r\n  devicescan: +\d+ \(0 errors\)\r\n(.+\r\n){9}"
    assert re.search(times + re.escape(LOG.FOOTER) + "$", log)
    assert log.count(opening(LOG.BUILD_START)) == log.count(LOG.BUILD_FINISH.strip()) == 1
    assert (stick.path / "Größe packs").is_dir()
    assert (stick.path / "settings.cfg").read_bytes().decode("cp1252").split("\r\n") == [
        r'"-drp_dir:Größe packs\\"', r'"-index_dir:indexes\TRN"', r'"-output_dir:indexes\TRN\txt"',
        r'"-data_dir:tools\TRN"', '"-log_dir:logs"', "",
        '"-finish_cmd:"', '"-finishrb_cmd:"', '"-lang:"', '"-theme:(default)"', "",
        "-hintdelay:7", "-port:2", "-downlimit:0", "-uplimit:0",
        f"-filters:{OPTION_BITS.FILTER_DEFAULT}", "", "-license", ""]


def test_a_log_folder_that_cannot_be_used_falls_back_to_temp(stick, machine):
    write_files(stick.path, {"taken": "a file"})

    code, output = stick.run("-nogui", "-nostamp", "-log_dir:%SPOT%", env={"SPOT": "taken"})

    assert code == 0
    assert r"ERROR in log_start(): Write-protected,'taken\log.txt'" in output
    assert sorted(p.name for p in (machine.temp / "TRN_logs").iterdir()) == ["log.txt", "state.snp"]
    assert '"-log_dir:%SPOT%"' in (stick.path / "settings.cfg").read_text()


def test_a_run_can_leave_no_log_snapshot_or_settings(stick):
    code, output = stick.run("-nogui", "-nologfile", "-nosnapshot", "-preservecfg")

    assert code == 0
    assert LOG.BUILD_FINISH in output
    assert list((stick.path / "logs").iterdir()) == []
    assert not (stick.path / "settings.cfg").exists()


# Each line of the log, the snapshot and its drafts change a file in a folder that the program
# watches: the root of its drive, which is the current folder as T:, or the pack folder. Without a
# window the watches report only while the run ends, and the pack folder's is the first to stop,
# unheard: so there its log folder is T: as well. A hidden window lets them report throughout. A
# file of the user's beside the log changes all the while, so that a report comes while the run
# writes its own files, and the check of the root reads a file there, which gives the report time.
@pytest.mark.parametrize("current, options", [
    (".", ["-log_dir:."]), (".", ["-log_dir:"]),
    ("drivers/logs", [r"-drp_dir:S:\stick\drivers", "-log_dir:."])],
    ids=["current folder", "empty", "in the pack folder"])
@pytest.mark.parametrize("switches", [["-nogui"], ["-nogui", "-autoinstall", "-license"]],
                         ids=["no window", "hidden window"])
def test_the_programs_own_files_are_no_change_that_its_watches_report(stick, machine, current,
                                                                      options, switches):
    logs = stick.path / current
    write_files(logs, {"autorun.inf": "[autorun]\r\nlabel=stick\r\n"})
    (machine.prefix / "dosdevices/t:").symlink_to(logs)

    with users_file_changing(logs / "mine.txt", logs / "log.txt"):
        program = machine.start(stick.program, *switches, "-nostamp", "-preservecfg", *options,
                                cwd=logs)
        code, _ = program.wait(timeout=PATIENCE_OF_A_RUN)

    log = read_log(logs / "log.txt")
    assert code == 0 and log.endswith(LOG.FOOTER), log[-2000:]
    changed = re.findall(r"MONITOR: .*'(.*)'", log)
    # Without a window whether the end of the run comes in time for the report is up to the system.
    assert "-autoinstall" not in switches or [name for name in changed if name.endswith("mine.txt")]
    assert not [name for name in changed if re.search(r"(log\.txt|state\.snp(\.\d+\.tmp)?)$", name)]


@contextmanager
def users_file_changing(path, log):
    """Changes the file over and over until the log tells of it."""
    stop = threading.Event()

    def change():
        for number in itertools.count():
            path.write_text(f"{number}\n")
            if stop.is_set() or number % 100 == 0 and f"{path.name}'" in read_log(log):
                return

    changer = threading.Thread(target=change)
    changer.start()
    try:
        yield
    finally:
        stop.set()
        changer.join()


def read_log(path):
    return path.read_text(CODE_PAGE, "replace") if path.exists() else ""
