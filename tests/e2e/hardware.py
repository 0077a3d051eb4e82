r"""Invented devices and drivers for a test's machine.

    card = r"PCI\VEN_F001&DEV_0001"
    old = Driver("Lan card", card, date="2011-03-04")
    plug_in(machine, Device("Lan card", card, installed=Installed(old)))
    pack_drivers(stick.path / "drivers/DP_Lan_1.7z", {"lan": old.updated("2014-05-06", "2.0.0.0")})
"""

import dataclasses
import datetime
import itertools
import struct
from dataclasses import dataclass, field

from harness import helper, make_pack, write_files

# Without "Display": at its start Wine deletes every such device and driver that is not its own.
SETUP_CLASSES = {
    "Bluetooth": "{e0cbf06c-cd8b-4647-bb8a-263b43f0f974}",
    "HDC": "{4d36e96a-e325-11ce-bfc1-08002be10318}",
    "Image": "{6bdd1fc6-810f-11d0-bec7-08002be2092f}",
    "Keyboard": "{4d36e96b-e325-11ce-bfc1-08002be10318}",
    "Media": "{4d36e96c-e325-11ce-bfc1-08002be10318}",
    "Mouse": "{4d36e96f-e325-11ce-bfc1-08002be10318}",
    "Net": "{4d36e972-e325-11ce-bfc1-08002be10318}",
    "Ports": "{4d36e978-e325-11ce-bfc1-08002be10318}",
    "System": "{4d36e97d-e325-11ce-bfc1-08002be10318}",
    "USB": "{36fc9e60-c465-11cf-8056-444553540000}",
    "Unknown": "{4d36e97e-e325-11ce-bfc1-08002be10318}",
}
EVERY_WINDOWS = "2:5.1,2:6.0,2:6.1,2:6.2,2:6.3,2:10.0"
CATALOGS = "system32/catroot/{f750e6c3-38ee-11d1-85e5-00c04fc295ee}"
PROBLEM_DISABLED, PROBLEM_NO_DRIVER = 22, 28
REG_SZ, REG_BINARY, REG_DWORD = 1, 3, 4
DEVICEDESC, HARDWAREID, COMPATIBLEIDS, MFG = 0, 1, 2, 11


def _listed(ids):
    return [ids] if isinstance(ids, str) else list(ids)


def _utf16(*texts):
    return "".join(text + "\0" for text in texts).encode("utf-16-le")


@dataclass(frozen=True)
class Driver:
    """A driver package with one model line of its own.

    Wine really installs it for a hardware ID; for a compatible ID it only reports success.
    """

    description: str
    ids: str | list[str]  # as on the model line
    date: str = "2014-01-01"
    version: str = "1.0.0.0"
    provider: str = "Tarnel Test Works"
    setup_class: str = "System"
    name: str = "driver"  # of its .inf, .cat and .sys
    # Each gives a candidate. Wine installs only from the plain one of the installing process.
    decorations: tuple[str, ...] = ("NTx86", "NTamd64")
    signed_for: str | None = EVERY_WINDOWS  # the catalog's OS attribute; None for no catalog
    feature: int | None = None
    install: str = "Install"  # the install section as the model line names it
    earlier_lines: tuple[str, ...] = ()  # model lines before its own, as written

    def updated(self, date, version, **changes):
        return dataclasses.replace(self, date=date, version=version, **changes)

    def registry_values(self):
        """What Windows notes in the driver's key, apart from the .inf's name and section."""
        day = datetime.date.fromisoformat(self.date)
        return {"DriverDesc": self.description, "ProviderName": self.provider,
                "DriverDate": f"{day.month}-{day.day}-{day.year}", "DriverVersion": self.version,
                "MatchingDeviceId": _listed(self.ids)[0].lower()}

    def inf(self):
        model = f"%Device% = {self.install}, {', '.join(_listed(self.ids))}"
        sections = {
            "Version": [
                'Signature = "$Windows NT$"',
                f"Class = {self.setup_class}",
                f"ClassGuid = {SETUP_CLASSES[self.setup_class]}",
                "Provider = %Provider%",
                f"DriverVer = {datetime.date.fromisoformat(self.date):%m/%d/%Y},{self.version}",
                self.signed_for is not None and f"CatalogFile = {self.name}.cat"],
            "Manufacturer": [", ".join(["%Provider% = Models", *self.decorations])],
            **{f"Models.{each}".rstrip("."): [*self.earlier_lines, model]
               for each in self.decorations or [""]},
            f"{self.install}.NT": [
                "CopyFiles = Files",
                "AddReg = Values",
                self.feature is not None and f"FeatureScore = 0x{self.feature:02X}"],
            "Files": [f"{self.name}.sys"],
            # Windows writes these by itself; Wine leaves them to the .inf.
            "Values": [f'HKR,,{name},,"{text}"' for name, text in self.registry_values().items()],
            "DestinationDirs": ["DefaultDestDir = 12"],
            "SourceDisksNames": ["1 = %Device%"],
            "SourceDisksFiles": [f"{self.name}.sys = 1"],
            "Strings": [f'Provider = "{self.provider}"', f'Device = "{self.description}"'],
        }
        return "".join("\r\n".join([f"[{name}]", *filter(None, lines), "", ""])
                       for name, lines in sections.items())

    def catalog(self):
        """Of a real catalog, only the attribute that names the Windows versions."""
        value = _utf16(self.signed_for)
        name = "OSAttr".encode("utf-16-be")
        return b"\x1e\x0c" + name + b"\x02\x04\x10\x01\x00\x01\x04" + bytes([len(value)]) + value

    def files(self):
        files = {f"{self.name}.inf": self.inf(), f"{self.name}.sys": f"{self.name} {self.version}"}
        return files if self.signed_for is None else files | {f"{self.name}.cat": self.catalog()}


@dataclass(frozen=True)
class Installed:
    """A driver as Windows keeps it for a device: registry values, and copies of .inf and .cat."""

    driver: Driver
    # Over the usual ones: a text, (type, bytes), or None to leave a value out.
    values: dict = field(default_factory=dict)


@dataclass(frozen=True)
class Device:
    description: str
    hardware_ids: str | list[str]
    compatible_ids: str | list[str] = ()
    installed: Installed | None = None
    problem: int | None = None  # by default PROBLEM_NO_DRIVER, until a driver is installed
    setup_class: str | None = None  # by default that of the installed driver


def driver_files(drivers):
    """{relative path: content} for {folder: Driver}, as write_files and make_pack take it."""
    return {f"{folder}/{name}": content
            for folder, driver in drivers.items() for name, content in driver.files().items()}


def pack_drivers(path, drivers, *switches):
    return make_pack(path, driver_files(drivers), *switches)


def _keep_in_windows(windows, installed):
    """Copies a driver's .inf and .cat to where Windows has them, and returns its values."""
    driver = installed.driver
    stem = next(f"oem{n}" for n in itertools.count() if not (windows / f"inf/oem{n}.inf").exists())
    write_files(windows, {f"inf/{stem}.inf": driver.inf()})
    if driver.signed_for is not None:
        write_files(windows, {f"{CATALOGS}/{stem}.cat": driver.catalog()})
    origin = {"InfPath": f"{stem}.inf", "InfSection": driver.install, "InfSectionExt": ".NT"}
    return driver.registry_values() | origin | installed.values


def _describe(device, number, windows):
    """The lines that add_devices.exe takes for one device."""
    driver = device.installed and device.installed.driver
    hardware_ids, compatible_ids = _listed(device.hardware_ids), _listed(device.compatible_ids)
    setup_class = device.setup_class or (driver.setup_class if driver else "Unknown")
    yield f"device {hardware_ids[0]}\\{number:04} {SETUP_CLASSES[setup_class]}"

    properties = {DEVICEDESC: _utf16(device.description),
                  HARDWAREID: _utf16(*hardware_ids, ""),
                  COMPATIBLEIDS: compatible_ids and _utf16(*compatible_ids, ""),
                  MFG: driver and _utf16(driver.provider)}
    yield from (f"property {key} {value.hex()}" for key, value in properties.items() if value)

    problem = PROBLEM_NO_DRIVER if device.problem is None else device.problem
    yield f"hardware Problem {REG_DWORD} {struct.pack('<I', problem).hex()}"

    for name, value in (_keep_in_windows(windows, device.installed) if driver else {}).items():
        if value is not None:
            kind, data = (REG_SZ, _utf16(value)) if isinstance(value, str) else value
            yield f"driver {name} {kind} {data.hex()}"


def prepare_devices(prefix, devices):
    """Puts the installed drivers' files into a Wine prefix, and the list for add_devices.exe."""
    lines = [line for number, device in enumerate(devices)
             for line in _describe(device, number, prefix / "drive_c/windows")]
    write_files(prefix / "drive_c", {"devices.txt": "\n".join(lines) + "\n"})
    return r"C:\devices.txt"


def plug_in(machine, *devices):
    """Adds devices to those that Wine has of its own, and lets the machine report problem codes.

    A device's instance ID is its first hardware ID and its place in the call, as 0000.
    """
    listing = prepare_devices(machine.prefix, devices)
    code, output = machine.run(helper("add_devices.exe", 64), listing)
    assert code == 0, output
    machine.replace_system_dll("cfgmgr32.dll")
