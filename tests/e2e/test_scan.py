"""A run without a window: the scan, the matcher's verdicts and snapshots, as the log shows them."""

import re
import struct
from dataclasses import replace
from typing import NamedTuple

import pytest

from hardware import (PROBLEM_DISABLED, REG_BINARY, REG_DWORD, REG_SZ, Device, Driver, Installed,
                      pack_drivers, plug_in)
from harness import Machine, Stick, write_files
from snapshot import (DN_HAS_PROBLEM, DN_PRIVATE_PROBLEM, DN_STARTED, HEAD_SIZE, Snapshot,
                      snapshot_file)

EXACT, PLAIN = r"PCI\VEN_F001&DEV_0001&SUBSYS_0002F001", r"PCI\VEN_F001&DEV_0001"
VENDOR, GENERIC = r"PCI\VEN_F001&CC_0200", r"PCI\CC_0200"
LAN = Driver("Lan driver", EXACT, "2014-05-06", "2.0.0.0", decorations=("NTamd64",))


def card(name="Card", **details):
    return Device(name, [EXACT, PLAIN], [VENDOR, GENERIC], **details)


class Row(NamedTuple):
    """A candidate in the matcher's table."""
    folder: str
    validity: int
    score: int
    decoration: int
    status: int


def scan(stick, *options):
    """Runs the program and returns its log."""
    assert stick.run("-nogui", "-preservecfg", *options).code == 0
    return stick.log()


def section(log, name):
    return re.search(rf"^\{{{name}.*?^\}}{name}", log, re.S | re.M)[0]


def devices_in(log):
    """The matcher's text on each device, by the device's name."""
    blocks = section(log, "matcher_print").split("DeviceInfo\n")[1:]
    return {field(block, "Name"): block for block in blocks}


def field(text, label):
    return re.search(rf"^ +{label}: *(.*)", text, re.M)[1]


def rows_in(block):
    lines = ([cell.strip() for cell in line.split("|")] for line in block.splitlines() if "|" in line)
    return [Row(cells[9].rpartition("\\")[0], int(cells[0]), int(cells[1], 16), int(cells[3]),
                int(cells[5], 16)) for cells in lines]


def listed(log):
    """(device, status text) of each item that the filters let through."""
    return [(name, status) for status, name in
            re.findall(r"^\$\d+, (.*)\nDeviceInfo\n +Name: +(.*)", section(log, "manager_print"), re.M)]


def only_snapshot(stick):
    [path] = (stick.path / "logs").glob("*state.snp")
    return path


def test_candidates_are_scored_and_ordered_against_the_installed_driver(machine, stick):
    installed = LAN.updated("2013-01-02", "1.2.3.4", ids=["OTHER", PLAIN], feature=0xF0)
    plug_in(machine, card(installed=Installed(installed, {"MatchingDeviceId": PLAIN.lower()})))
    pack_drivers(stick.path / "drivers/DP_Lan_1.7z", {
        "exact": LAN,
        "older": LAN.updated("2012-01-01", "1.0.0.0"),
        "same": installed,
        "featured": replace(LAN, feature=0x10, ids=PLAIN),
        "vendor": replace(LAN, ids=VENDOR),
        "generic": replace(LAN, ids=["OTHER", "ANOTHER", GENERIC]),
        "vista": replace(LAN, signed_for="2:6.0", version="2.0.0.1"),
        "unsigned": replace(LAN, signed_for=None),
        "narrow": replace(LAN, decorations=("NTx86",), feature=0x01),
        "acer_nb": LAN.updated("2014-12-01", "3.0.0.0")})
    pack_drivers(stick.path / "drivers/DP_Lan_2.7z", {"exact": LAN})

    found = devices_in(scan(stick, "-v:61"))["Card"]
    assert field(found, "Status") == "Driver is running"
    assert field(found, "Version") == "1.2.3.4"
    assert field(found, "inf") == r"C:\windows\inf\oem0.inf,Install.NT"
    assert field(found, "Score") == "00F01101 1101"
    assert rows_in(found) == [
        Row("featured", 2, 0x00100001, 100, 0x21),
        Row("same", 2, 0x00F01101, 100, 0x42),
        Row("exact", 2, 0x00FF0000, 100, 0x24),
        Row("exact", 2, 0x00FF0000, 100, 0x824),
        Row("older", 2, 0x00FF0000, 100, 0x84),
        Row("vendor", 2, 0x00FF2000, 100, 0x24),
        Row("generic", 2, 0x00FF3201, 100, 0x24),
        Row("vista", 1, 0x00FF0000, 100, 0x24),
        Row("unsigned", 1, 0x80FF0000, 100, 0x24),
        Row("narrow", 0, 0x00010000, 0, 0x29),
        Row("acer_nb", 0, 0x00FF0000, 100, 0x2C)]

    # Without the installed .inf nothing is known of its signature, its feature or its model line.
    assert field(devices_in(scan(stick, "-v:61", "-failsafe"))["Card"], "Score") == "80000001 0001"


def test_an_installed_driver_is_judged_by_its_own_inf(machine, stick):
    shared, first, second = (rf"PCI\VEN_F00D&DEV_000{n}" for n in (1, 2, 3))
    # Windows has both .inf files for the shared ID. The one read first names it first on its line,
    # under an install section whose name is part of the other's; the other names it third.
    x = Driver("X driver", shared, "2013-01-01", install="Lan", decorations=("NTamd64",))
    y = replace(x, description="Y driver", ids=[first, second, shared], install="LanPlus")
    plug_in(machine,
            Device("X card", shared, installed=Installed(x)),  # oem0.inf
            Device("Y card", shared, installed=Installed(y, {"MatchingDeviceId": shared.lower()})),
            # Installed from the Y card's oem1.inf too, by another ID.
            Device("Y twin", first, installed=Installed(y, {"InfPath": "oem1.inf"})))
    # Second on its line: better than the Y card's driver, worse than the X card's.
    candidate = replace(x, date="2014-01-01", ids=["ANOTHER", shared])
    pack_drivers(stick.path / "drivers/DP_Lan_1.7z", {"second": candidate})

    result = stick.run("-nogui", "-preservecfg", "-v:61", env={"WINEDEBUG": "trace+file"})
    assert result.code == 0
    found = devices_in(stick.log())
    assert field(found["Y card"], "Score") == "00FF1200 1200"
    assert rows_in(found["Y card"]) == [Row("second", 2, 0x00FF1100, 100, 0x21)]
    assert field(found["X card"], "Score") == "00FF0000 0000"
    assert rows_in(found["X card"]) == [Row("second", 2, 0x00FF1100, 100, 0x24)]
    assert field(found["Y twin"], "Score") == "00FF0000 0000"
    # Wine's trace shows every opening of a file; each .inf is read once, whatever its IDs.
    opened = re.findall(r"NtCreateFile .*\\+windows\\+inf\\+(oem\d+\.inf)", result.output, re.I)
    assert sorted(opened) == ["oem0.inf", "oem1.inf"]


def test_an_installed_driver_is_ranked_by_the_line_it_was_installed_from(machine, stick):
    card_id = r"PCI\VEN_F00D&DEV_0004"
    # Its .inf names the ID first on an earlier line, under a section whose name is part of its own.
    installed = Driver("Lan card", ["OTHER", "ANOTHER", card_id], "2013-01-01", feature=0x12,
                       install="LanPlus", decorations=("NTamd64",),
                       earlier_lines=(f"%Device% = Lan, {card_id}",))
    plug_in(machine, Device("Lan card", card_id,
                            installed=Installed(installed, {"MatchingDeviceId": card_id.lower()})))
    # Second on its line, so better only than the installed driver's own line.
    candidate = replace(installed, date="2014-01-01", ids=["OTHER", card_id], earlier_lines=())
    pack_drivers(stick.path / "drivers/DP_Lan_1.7z", {"second": candidate})

    found = devices_in(scan(stick, "-v:61"))["Lan card"]
    assert field(found, "inf") == r"C:\windows\inf\oem0.inf,LanPlus.NT"
    assert field(found, "Score") == "00121200 1200"
    assert rows_in(found) == [Row("second", 2, 0x00121100, 100, 0x21)]


def test_a_device_is_not_offered_the_driver_of_an_id_with_the_same_hash(machine, stick):
    ids = r"PCI\VEN_1AF4&DEV_1000&SUBSYS_B5459781", r"PCI\VEN_8086&DEV_91C1&SUBSYS_2669A76E"
    plug_in(machine, Device("Owner", ids[0]), Device("Stranger", ids[1]))
    pack_drivers(stick.path / "drivers/DP_Lan_1.7z", {"lan": replace(LAN, ids=ids[0])})
    found = devices_in(scan(stick))
    assert (len(rows_in(found["Owner"])), rows_in(found["Stranger"])) == (1, [])


@pytest.mark.parametrize("options, windows, best", [
    (["-v:100"], "Windows 10 (10.0.", Row("lan", 1, 0x00FF0000, 161, 0x10)),
    (["-v:60"], "Windows Vista (6.0.", Row("lan", 2, 0x00FF0000, 100, 0x10)),
    (["-v:52", "-a:32"], "Windows Server 2003 (5.2.", Row("lan", 1, 0, 151, 0x10)),
    (["-v:51", "-a:32"], "Windows XP (5.1.", Row("lan", 2, 0, 151, 0x10))])
def test_emulation_chooses_the_section_of_another_windows(machine, stick, options, windows, best):
    plug_in(machine, card())
    pack_drivers(stick.path / "drivers/DP_Lan_1.7z", {"lan": replace(
        LAN, decorations=("NTx86.5.1", "NTamd64", "NTamd64.6.1"), signed_for="2:5.1,2:6.0")})
    log = scan(stick, *options)
    assert f"Version:     {windows}" in log
    assert field(log, "CPU_Arch") == ("32-bit" if "-a:32" in options else "64-bit")
    first, *others = rows_in(devices_in(log)["Card"])
    assert (first, [row.validity for row in others]) == (best, [0, 0])


def test_the_board_and_the_case_come_from_wmi(machine, stick):
    def ask_wmi(wmi_class, name):
        output = machine.run("wmic", "path", wmi_class, "get", name).output
        return output.replace("\0", "").strip().splitlines()[-1]

    board = scan(stick).partition("Motherboard\n")[2]
    assert field(board, "Product") == ask_wmi("Win32_BaseBoard", "Product") != ""
    assert field(board, "cs_Manuf") == ask_wmi("Win32_ComputerSystem", "Manufacturer") != ""
    assert 1 <= int(field(board, "Chassis")) <= 36


def test_the_demo_lists_what_needs_attention_and_its_snapshot_does_so_anywhere(demo, tmp_path):
    log = scan(demo)
    assert sorted(name for name, _ in listed(log)) == [
        "Fingerprint Sensor", "Larkspur High Definition Audio", "Network Controller",
        "Norwick Gigabit Ethernet Controller", "SM Bus Controller", "Skylark Bluetooth 4.0 Adapter",
        "Standard AHCI Serial ATA Controller", "Video Controller (VGA Compatible)"]
    assert all(status for _, status in listed(log))

    def verdicts(text):
        # The name of a device's class is that of the machine that writes the log.
        return re.sub(r"  Class:.*", "", section(text, "matcher_print"))

    write_files(tmp_path, {"elsewhere/demo.snp": only_snapshot(demo).read_bytes()})
    with Machine(tmp_path / "elsewhere") as elsewhere:
        other = Stick(elsewhere, 64)
        (other.path / "drivers").symlink_to(demo.path / "drivers")
        assert verdicts(scan(other, r"-ls:S:\demo.snp")) == verdicts(log)

    demo.use_build(64)
    assert verdicts(scan(demo)) == verdicts(log)


def test_odd_registry_values_spoil_neither_the_scan_nor_its_snapshot(machine, stick):
    many_ids = [rf"PCI\VEN_F002&DEV_{number:04}" for number in range(200)]
    odd = Installed(LAN, {
        "DriverDesc": (REG_SZ, "No end".encode("utf-16-le")),
        "ProviderName": (REG_SZ, "Odd".encode("utf-16-le") + b"x"),
        "DriverVersion": (REG_DWORD, struct.pack("<I", 0x7FFF0031)),
        "DriverDate": (REG_BINARY, b"\xff" * 9),
        "InfPath": None})
    plug_in(machine, card(installed=odd, problem=PROBLEM_DISABLED), Device("Many", [*many_ids, EXACT]))
    key = rf"HKLM\System\CurrentControlSet\Enum\{EXACT}\0000"
    for name, kind, data in ("Mfg", "REG_DWORD", "0x7FFFFFFF"), ("Capabilities", "REG_SZ", "text"):
        assert machine.run("reg", "add", key, "/v", name, "/t", kind, "/d", data, "/f").code == 0
    pack_drivers(stick.path / "drivers/DP_Lan_1.7z", {"lan": LAN})

    scanned = devices_in(scan(stick))
    device, _, driver = scanned["Card"].partition("DriverInfo")
    assert [field(device, name) for name in ("Status", "Manufacturer", "Capabilities")] == [
        "Device is disabled", "", "0"]
    assert [field(driver, name) for name in ("Name", "Provider")] == ["No end", "Odd"]
    assert [row.score for row in rows_in(scanned["Many"])] == [0x00FF0000 + len(many_ids)]
    assert devices_in(scan(stick, f"-ls:logs\\{only_snapshot(stick).name}")) == scanned


def test_the_status_of_a_snapshots_device_decides_whether_it_needs_a_driver(stick):
    missing, better = 0x10, 0x1
    cases = {
        "Device is not present": (dict(result=37), better),
        "Device is disabled": (dict(status=DN_HAS_PROBLEM, problem=22), better),
        "The device has the following problem: 28": (dict(status=DN_HAS_PROBLEM, problem=28), missing),
        "The driver reported a problem with the device": (dict(status=DN_PRIVATE_PROBLEM), better),
        "Driver is running": (dict(status=DN_STARTED), better),
        "Device is currently stopped": ({}, better)}
    snapshot = Snapshot()
    for text, (situation, _) in cases.items():
        snapshot.add_device(text, [EXACT], **situation)
    write_files(stick.path, {"other.snp": snapshot.file()})
    pack_drivers(stick.path / "drivers/DP_Lan_1.7z", {"lan": LAN})

    found = devices_in(scan(stick, "-ls:other.snp"))
    assert {name: (field(block, "Status"), rows_in(block)[0].status) for name, block in found.items()
            } == {text: (text, status) for text, (_, status) in cases.items()}


def test_a_damaged_snapshot_is_refused(stick):
    snapshot = Snapshot()
    snapshot.add_device("Card", [EXACT])
    payload = snapshot.payload()

    def with_number(offset, number):
        return snapshot_file(payload[:offset] + struct.pack("<i", number) + payload[offset + 4:])

    first_device = HEAD_SIZE + 8
    for case, content, reason in [
            ("cut short", snapshot.file()[:-20], "snapshot"),
            ("an older format", snapshot_file(payload, 257), "version"),
            ("81 bytes of devices", with_number(HEAD_SIZE, 81), "snapshot"),
            ("a driver that is not there", with_number(first_device, 0), "snapshot"),
            ("a text that is not there", with_number(first_device + 4, 1 << 20), "snapshot")]:
        write_files(stick.path, {"bad.snp": content})
        log = scan(stick, "-ls:bad.snp")
        assert f"FAILED(invalid {reason})\n" in log, case
        assert devices_in(log) == {}, case


def test_a_snapshot_that_cannot_be_written_is_an_error_and_leaves_nothing(stick):
    write_files(stick.path, {"logs/state.snp/in the way": ""})
    saving = scan(stick, "-nostamp").partition("Saving state in")[2]
    assert "ERROR in state_save()" in saving and "OK" not in saving
    assert sorted(path.name for path in (stick.path / "logs").iterdir()) == ["log.txt", "state.snp"]


def test_saving_a_snapshot_deletes_its_drafts_and_nothing_else(stick):
    """Windows drops the dots and blanks that close a name, not those inside it: the user's files
    here are no drafts of state.snp."""
    users = dict.fromkeys(["state.snp..0.tmp", "state.snp .0.tmp", "state.snp. .7.tmp",
                           "state.snp...12.tmp"], "the user's")
    logs = stick.path / "logs"
    write_files(logs, {**users, "state.snp.0.tmp": "half", "STATE.SNP.3.tmp": "half"})
    assert "Saving state in 'logs\\state.snp'...OK\n" in scan(stick, "-nostamp")
    assert sorted(path.name for path in logs.iterdir()) == sorted(["log.txt", "state.snp", *users])
    assert all((logs / name).read_text() == "the user's" for name in users)
