"""The demo: a freshly set-up computer with a dozen invented devices, and four packs for it.

Tests get it from the fixture `demo`; scripts/run calls this module as a program.
"""

import os
import shutil
import subprocess
from pathlib import Path

from hardware import Device, Driver, Installed, pack_drivers, prepare_devices
from harness import helper


def pci(description, ids, class_code, **details):
    """A PCI device with the IDs that its bus derives from vendor, device and class."""
    vendor = ids.split("&")[0]
    return Device(description, [rf"PCI\{ids}&SUBSYS_1042F0A0", rf"PCI\{ids}"],
                  [rf"PCI\{vendor}&CC_{class_code}", rf"PCI\CC_{class_code}"], **details)


def usb(description, ids, class_code, **details):
    return Device(description, [rf"USB\{ids}&REV_0110", rf"USB\{ids}"],
                  [rf"USB\Class_{class_code}"], **details)


def inbox(description, generic_id, setup_class):
    """One of the drivers that come with Windows."""
    return Installed(
        Driver(description, generic_id, "2006-06-21", "6.1.7601.17514", "Microsoft", setup_class))


GRAPHICS = Driver("Halcyon Prism 740 Graphics", r"PCI\VEN_F0A1&DEV_0740",
                  "2014-11-18", "14.12.0.305", "Halcyon Graphics", "Media", "prism", feature=0xE6)
ETHERNET = Driver("Norwick Gigabit Ethernet Controller", r"PCI\VEN_F0A2&DEV_1168&SUBSYS_1042F0A0",
                  "2014-10-07", "7.89.716.2014", "Norwick Networks", "Net", "nwgbe")
WIRELESS = Driver("Skylark 802.11ac Wireless Adapter", r"PCI\VEN_F0A3&DEV_08B1",
                  "2014-09-23", "17.13.2.2", "Skylark Radio", "Net", "skywlan")
BLUETOOTH = Driver("Skylark Bluetooth 4.0 Adapter", r"USB\VID_F0A3&PID_07DC",
                   "2014-06-12", "17.1.1406.1", "Skylark Radio", "Bluetooth", "skybt")
AUDIO = Driver("Larkspur High Definition Audio", r"HDAUDIO\FUNC_01&VEN_F0A4&DEV_0892",
               "2014-12-02", "6.0.1.7399", "Larkspur Audio", "Media", "lkhda")
CAMERA = Driver("Ottervale HD Webcam", r"USB\VID_F0A5&PID_0825",
                "2013-10-22", "13.80.853.0", "Ottervale Imaging", "Image", "otvcam")
SATA = Driver("Quillon 8 Series SATA AHCI Controller", r"PCI\VEN_F0A6&DEV_8C02",
              "2014-05-28", "13.1.0.1058", "Quillon Systems", "HDC", "qlahci")
XHCI = Driver("Quillon USB 3.0 Host Controller", r"PCI\VEN_F0A6&DEV_8C31",
              "2014-08-25", "3.0.1.41", "Quillon Systems", "USB", "qlxhci")
SMBUS = Driver("Quillon 8 Series SMBus Controller", r"PCI\VEN_F0A6&DEV_8C22",
               "2013-07-25", "9.4.0.1023", "Quillon Systems", "System", "qlsmbus")
CARD_READER = Driver("Fernhill PCIe Card Reader", r"PCI\VEN_F0A7&DEV_5227",
                     "2014-03-14", "6.3.9600.21247", "Fernhill Devices", "System", "fhcard")
SERIAL = Driver("Wrenfield USB Serial Port", r"USB\VID_F0A8&PID_6001",
                "2012-04-10", "2.8.24.0", "Wrenfield Instruments", "Ports", "wfserial")

DEVICES = [
    # Need a driver, and a pack has one.
    pci("Video Controller (VGA Compatible)", "VEN_F0A1&DEV_0740", "0300"),
    pci("Network Controller", "VEN_F0A3&DEV_08B1", "0280"),
    pci("SM Bus Controller", "VEN_F0A6&DEV_8C22", "0C05"),
    # Have an old or a generic driver.
    pci(ETHERNET.description, "VEN_F0A2&DEV_1168", "0200",
        installed=Installed(ETHERNET.updated("2011-06-10", "7.46.610.2011"))),
    Device(AUDIO.description, [AUDIO.ids + "&REV_1003", AUDIO.ids], r"HDAUDIO\FUNC_01",
           installed=Installed(AUDIO.updated("2012-06-19", "6.0.1.6662"))),
    pci("Standard AHCI Serial ATA Controller", "VEN_F0A6&DEV_8C02", "0106",
        installed=inbox("Standard AHCI Serial ATA Controller", r"PCI\CC_0106", "HDC")),
    usb(BLUETOOTH.description, "VID_F0A3&PID_07DC", "E0",
        installed=Installed(BLUETOOTH.updated("2013-02-11", "3.1.1302.4"))),
    # Up to date, or ahead of the packs.
    pci(XHCI.description, "VEN_F0A6&DEV_8C31", "0C03", installed=Installed(XHCI)),
    usb(CAMERA.description, "VID_F0A5&PID_0825", "0E", installed=Installed(CAMERA)),
    pci(CARD_READER.description, "VEN_F0A7&DEV_5227", "FF00",
        installed=Installed(CARD_READER.updated("2014-11-03", "6.3.9600.27059"))),
    # In no pack.
    usb("Fingerprint Sensor", "VID_F0A9&PID_0017", "FF"),
    usb(SERIAL.description, "VID_F0A8&PID_6001", "FF", installed=Installed(SERIAL)),
    Device("Standard PS/2 Keyboard", r"ACPI\PNP0303", "*PNP0303",
           installed=inbox("Standard PS/2 Keyboard", "*PNP0303", "Keyboard")),
]

PACKS = {
    "DP_Chipset_14120.7z": {
        "Quillon/AHCI": SATA,
        "Quillon/SMBus": SMBUS,
        "Quillon/USB3": XHCI,
        "Fernhill/CardReader": CARD_READER,
        "Norwick/Onboard": ETHERNET,  # a duplicate of the one in the network pack
    },
    "DP_Multimedia_14122.7z": {
        "Larkspur/HDA": AUDIO,
        "Ottervale/Webcam": CAMERA,
    },
    "DP_Network_14121.7z": {
        "Norwick/Gigabit": ETHERNET,
        "Norwick/Gigabit_2010": ETHERNET.updated("2010-03-04", "7.17.304.2010"),
        "Norwick/Family": ETHERNET.updated(
            "2014-07-15", "7.86.508.2014", description="Norwick Ethernet Family Controller",
            ids=r"PCI\VEN_F0A2&DEV_1168"),  # a worse fit
        "Norwick/Preview": ETHERNET.updated("2014-12-15", "7.91.1119.2014", signed_for=None),
        "Norwick/Dell_nb": ETHERNET.updated("2014-11-20", "7.90.826.2014"),  # for other machines
        "Skylark/WLAN": WIRELESS,
        "Skylark/Bluetooth": BLUETOOTH,
    },
    "DP_Video_14123.7z": {
        "Halcyon/Prism": GRAPHICS,
        "Halcyon/Prism_2013": GRAPHICS.updated("2013-12-06", "13.25.1.9"),
    },
}


def make_packs(folder):
    for name, drivers in PACKS.items():
        pack_drivers(folder / name, drivers)


def set_up_here():
    """Makes the demo of the current folder and Wine box, with nothing of the 64-bit build."""
    prefix = Path(os.environ["WINEPREFIX"])
    (prefix / "dosdevices/s:").symlink_to(Path.cwd())
    make_packs(Path("drivers"))
    subprocess.run(["wine", helper("add_devices.exe"), prepare_devices(prefix, DEVICES)], check=True)
    system_dll = prefix / "drive_c/windows/syswow64/cfgmgr32.dll"
    system_dll.unlink()  # a hard link that all machines share
    shutil.copy(helper("cfgmgr32.dll"), system_dll)


if __name__ == "__main__":
    set_up_here()
