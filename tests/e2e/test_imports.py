"""The shipped file is one self-contained program that loads on Windows XP."""

import re
import shutil
import struct
import subprocess

import pefile
import pytest

from harness import BUILD, PROGRAM, helper
from main_window import open_window

# What every Windows takes from its own folders: the known DLLs, and comctl32 by the manifest.
KNOWN_LIBRARIES = "advapi32 comctl32 comdlg32 gdi32 kernel32 msvcrt ole32 oleaut32 shell32 user32".split()
DELAYED_LIBRARIES = "cfgmgr32 msimg32 mswsock setupapi ws2_32".split()

HEADERS = """winsock2 ws2tcpip mswsock windows aclapi commctrl iphlpapi psapi sddl setupapi cfgmgr32
    newdev shlobj shlwapi tlhelp32 uxtheme wininet""".split()

# What XP lacks although MinGW declares it for XP.
DECLARED_BUT_NEWER = r"""
    (Add|Remove)DllDirectory | SetDefaultDllDirectories | \w+SystemFirmwareTables? | \w*Precise\w*
    | Find(First|Next)StreamW | ReOpenFile | GetCurrentProcessorNumber | GetLargePageMinimum
    | GetThreadId | \w+ThreadErrorMode | \w+WorkingSetSizeEx | \w+(Date|Time)FormatEx | Wow64\w+
    | WaitOnAddress | WakeByAddress\w+ | K32\w+ | Reg(GetValue|DeleteKeyEx)[AW] | \w*Dpi\w*
    | ShutdownBlockReason\w+ | CM_\w+_Property\w*"""

# What XP's C library lacks: chiefly the checked and the locale-taking variants.
NEWER_IN_MSVCRT = r"""
    \w+_s | \w+_l | _\w+(time|stat|first|next)32\w* | _f(seek|tell)i64 | (str|wcs)nlen | _wassert
    | _(create|free)_locale | _[gs]et_(?!osfhandle|error_mode)\w+ | mbrlen | mbs?rtowcs? | wcs?rtombs?
    | btowc | wctob | _except_handler4_common"""


@pytest.fixture(scope="module")
def program():
    return pefile.PE(BUILD / "dist" / PROGRAM)


def declared_for_xp():
    """Every function that the system's headers declare when they are asked for XP."""
    source = "".join(f"#include <{header}.h>\n" for header in HEADERS)
    command = ["i686-w64-mingw32-gcc-posix", "-E", "-P", "-D_WIN32_WINNT=0x0501", "-xc", "-"]
    text = subprocess.run(command, input=source, stdout=subprocess.PIPE, text=True, check=True).stdout
    return set(re.findall(r"\b(\w+) *\(", text))


def delayed_imports(program):
    """The linker gives their tables no entry in the header, so they are found by their contents."""
    image = program.get_memory_mapped_image()
    for library in DELAYED_LIBRARIES:
        name = image.index(f"{library}.dll\0".encode())
        descriptor = image.index(struct.pack("<II", 1, name))
        slot = program.get_dword_at_rva(descriptor + 16)
        while hint := program.get_dword_at_rva(slot):
            yield library, program.get_string_at_rva(hint + 2).decode()
            slot += 4


def test_imports_only_what_xp_has(program):
    declared = declared_for_xp()

    def on_xp(library, name):
        if library == "msvcrt":
            return not re.fullmatch(NEWER_IN_MSVCRT, name, re.VERBOSE)
        return (library in KNOWN_LIBRARIES + DELAYED_LIBRARIES and name in declared
                and not re.fullmatch(DECLARED_BUT_NEWER, name, re.VERBOSE))

    imports = [(entry.dll.decode().lower().removesuffix(".dll"), (function.name or b"").decode())
               for entry in program.DIRECTORY_ENTRY_IMPORT for function in entry.imports]
    assert {library for library, _ in imports} <= set(KNOWN_LIBRARIES)
    imports += delayed_imports(program)
    assert {("kernel32", "GetProcAddress"), ("msimg32", "AlphaBlend")} <= set(imports)
    assert [function for function in imports if not on_xp(*function)] == []


def test_libraries_planted_on_the_stick_are_not_loaded(stick, machine):
    for library in [*DELAYED_LIBRARIES, "iphlpapi"]:
        shutil.copy(helper("planted.dll"), stick.path / f"{library}.dll")
        machine.env["WINEDLLOVERRIDES"] += f";{library}=n,b"  # Wine would prefer its own

    assert stick.run("-nogui", "-nologfile").code == 0
    program, window = open_window(stick)
    window.close()
    assert program.wait().code == 0


def test_is_a_stripped_32_bit_console_program_for_xp(program):
    file, optional = program.FILE_HEADER, program.OPTIONAL_HEADER
    assert file.Machine == pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_I386"]
    assert optional.Subsystem == pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_CUI"]
    assert (optional.MajorSubsystemVersion, optional.MinorSubsystemVersion) <= (5, 1)
    assert file.NumberOfSymbols == 0 and file.IMAGE_FILE_DEBUG_STRIPPED
    assert file.IMAGE_FILE_LARGE_ADDRESS_AWARE
    assert optional.IMAGE_DLLCHARACTERISTICS_NX_COMPAT
    assert optional.IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE and program.has_relocs()


def test_carries_its_manifest(program):
    kinds = {kind.id: kind for kind in program.DIRECTORY_ENTRY_RESOURCE.entries}
    [manifest] = kinds[pefile.RESOURCE_TYPE["RT_MANIFEST"]].directory.entries
    place = manifest.directory.entries[0].data.struct
    text = program.get_data(place.OffsetToData, place.Size)
    assert manifest.id == 1
    assert b"requestedExecutionLevel" in text and b"Common-Controls" in text
