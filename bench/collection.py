"""Generates the benchmark's driver packs in the current folder, the same ones every time: 2,000
.inf files with 130 MB of text and 800,000 IDs, with catalogs and binaries, in ten solid archives.

Driver n lies in pack_name(n), in the folder driver_folder(n). Its first model is hardware_id(n, 0).
The same drivers, with more binaries, are packed with a dictionary of 64 MiB in LARGE_DICTIONARY.
"""

import random
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

from harness import make_pack

PACKS = 10
DRIVERS = 2000
CLASSES = ("Net", "Display", "Media", "System", "USB", "HDC", "Printer", "Modem", "Image", "Ports")
WORDS = ("Gigabit Wireless Express Controller Adapter Family Series Root Port Bridge Audio "
         "Graphics Mobile Desktop Server Host Enhanced Virtual Power Thermal Link Queue Mode").split()

# As in real packs, most files are small and a few hold most of the IDs.
MODEL_COUNTS = (4, 8, 12, 20, 30, 40, 60, 90, 130, 230, 976)
MODELS_PER_INSTALL_SECTION = 8
SETTINGS_PER_INSTALL_SECTION = 12
BINARY_SIZE = 64 << 10
LARGE_DICTIONARY = "large-dictionary"
# 7-Zip makes a dictionary no larger than the data.
LARGE_DICTIONARY_DATA = 72 << 20


def pack_name(driver):
    return f"DP_{CLASSES[driver % PACKS]}_15010.7z"


def driver_folder(driver):
    return f"Vendor{driver % 37}/Allx64/Driver{driver}"


def hardware_id(driver, model):
    """Each ID is declared by two drivers, in different packs."""
    family = driver // 2
    subsystem = (family * 1009 + model) * 2654435761 % 2**32
    vendor, device = 0x1000 + family % 97, family * 61 + model // 16
    return f"PCI\\VEN_{vendor:04X}&DEV_{device:04X}&SUBSYS_{subsystem:08X}"


def phrase(rng, length, separator=" "):
    return separator.join(rng.choices(WORDS, k=length))


def model_line(driver, model):
    full = hardware_id(driver, model)
    ids = f"{full}, {full.partition('&SUBSYS')[0]}" if model % 8 < 3 else full
    return f"%Device{model}.Desc% = Install{model // MODELS_PER_INSTALL_SECTION}, {ids}"


def install_section(rng, number):
    name = f"Install{number}"
    yield from (f"[{name}.NT]", f"FeatureScore = 0x{rng.choice('DEF')}8", "CopyFiles = Files",
                f"AddReg = {name}.Settings", "", f"[{name}.NT.Services]",
                "AddService = bench, 2, Service", "", f"[{name}.Settings]")
    for _ in range(SETTINGS_PER_INSTALL_SECTION):
        yield (f"HKR, Ndi\\Params\\{phrase(rng, 2, '')}, {rng.choice(WORDS)}, 0x00010001,"
               f" {rng.randrange(4096)} ; {phrase(rng, 2)}")
    yield ""


def inf_lines(rng, driver):
    models = range(MODEL_COUNTS[driver % len(MODEL_COUNTS)])
    yield from ("; Generated for the benchmark", "[Version]", 'Signature = "$Windows NT$"',
                f"Class = {CLASSES[driver % PACKS]}", "Provider = %Vendor%",
                "CatalogFile = driver.cat",
                f"DriverVer = {driver % 12 + 1}/{driver % 28 + 1}/{2006 + driver % 9},1.{driver}",
                "", "[Manufacturer]", "%Vendor% = Models, NTx86, NTamd64.6.1")
    for decoration in "NTx86", "NTamd64.6.1":
        yield from ("", f"[Models.{decoration}]")
        yield from (model_line(driver, model) for model in models)
    for number in range(models[-1] // MODELS_PER_INSTALL_SECTION + 1):
        yield from install_section(rng, number)
    yield from ("[Strings]", f'Vendor = "Vendor {driver % 37}"')
    for model in models:
        yield f'Device{model}.Desc = "{phrase(rng, 3)} {rng.randrange(10000)}"'


def catalog(rng):
    attribute = ("OSAttr".encode("utf-16-be") + bytes.fromhex("02 04 10 01 00 01 04 24") +
                 "2:6.1,2:6.2,2:6.3\0".encode("utf-16-le"))
    return b"".join(rng.randbytes(1500) + attribute for _ in range(6))


def binary(rng, size=BINARY_SIZE):
    """Packs to about a third, as machine code does."""
    idioms = [rng.randbytes(rng.randrange(4, 12)) for _ in range(1024)]
    return b"".join(rng.choices(idioms, k=size // 7 + 1))[:size]


def generate_pack(number):
    rng = random.Random(number)
    files = {}
    for driver in range(number, DRIVERS, PACKS):
        text = "\r\n".join(inf_lines(rng, driver)) + "\r\n"
        folder = driver_folder(driver)
        files[f"{folder}/driver.inf"] = text.encode("utf-16" if driver % 3 == 0 else "ascii")
        files[f"{folder}/driver.cat"] = catalog(rng)
        files[f"{folder}/driver.sys"] = binary(rng)
    make_pack(Path("drivers", pack_name(number)), files, "-mx=3", "-ms=on", "-mmt=1")
    files["Vendor/Tools/setup.exe"] = binary(rng, LARGE_DICTIONARY_DATA)
    make_pack(Path(LARGE_DICTIONARY, pack_name(number)), files, "-mx=3", "-md=64m", "-ms=on",
              "-mmt=1")


if __name__ == "__main__":
    with ProcessPoolExecutor() as pool:
        list(pool.map(generate_pack, range(PACKS)))
