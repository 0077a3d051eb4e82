"""The options, the log and settings.cfg, from the start of a run to its end."""

import re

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
# watches: the root of its drive, here the stick as T:, or the pack folder. Without a window the
# watches report only while the run ends; a hidden one lets them report throughout.
@pytest.mark.parametrize("log_dir, logs", [
    ("-log_dir:.", "."), ("-log_dir:", "."), (r"-log_dir:drivers\logs", "drivers/logs")],
    ids=["current folder", "empty", "in the pack folder"])
@pytest.mark.parametrize("switches", [["-nogui"], ["-nogui", "-autoinstall", "-license"]],
                         ids=["no window", "hidden window"])
def test_the_programs_own_files_are_no_change_that_its_watches_report(stick, machine, log_dir,
                                                                      logs, switches):
    (machine.prefix / "dosdevices/t:").symlink_to(stick.path)

    program = machine.start(rf"T:\{PROGRAM}", *switches, "-nostamp", "-preservecfg", log_dir,
                            cwd=stick.path)
    code, _ = program.wait(timeout=PATIENCE_OF_A_RUN)

    log = (stick.path / logs / "log.txt").read_text(CODE_PAGE, "replace")
    assert code == 0 and log.endswith(LOG.FOOTER), log[-2000:]
    changed = re.findall(r"MONITOR: .*'(.*)'", log)
    assert not [name for name in changed if re.search(r"(log\.txt|state\.snp(\.\d+\.tmp)?)$", name)]
