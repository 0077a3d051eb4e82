"""Driver packs become index files, as the shipped program does it."""

import lzma
import shutil
import subprocess

import pefile

import pytest

from harness import CODE_PAGE, PROGRAM, make_pack, write_files

INF = """[Version]
CatalogFile = net.cat
DriverVer = 06/21/2006,1.2
[Manufacturer]
Acme = Models, NTamd64
[Models.NTamd64]
Carte réseau = Install, pci\\ven_1&dev_2"""
CATALOG = "OSAttr".encode("utf-16-be") + bytes(8) + "2:6.1\0".encode("utf-16-le")
PACK = {"net/net.inf": INF.encode("utf-16"), "net/net.cat": CATALOG, "net/net.sys": bytes(5000)}
# The head of an index file, as any run writes it; what follows is not read to know one.
INDEX_HEAD = b"TRW\x04\x02\0\0"


def text_index(stick, name):
    return (stick.path / f"indexes/TRN/txt/{name}.txt").read_text(CODE_PAGE)


def test_either_width_writes_the_same_index_and_loads_the_other_ones(stick):
    pack = make_pack(stick.path / "drivers/Сеть/DP_Net_1.7z", PACK, "-mf=BCJ2")
    write_files(stick.path / "drivers", {"loose/a.inf": INF})
    index = stick.path / "indexes/TRN/DP_Net_1_Сеть.bin"

    assert "Indexing drivers\\" in stick.run("-nogui", "-index_hr").output
    written, listing = index.read_bytes(), text_index(stick, index.stem)
    assert written[:7] == INDEX_HEAD
    assert b"PCI\\VEN_1&DEV_2\0" in lzma.decompress(written[8:], lzma.FORMAT_ALONE)
    assert "Carte réseau" in listing and "      2:6.1\n" in listing
    assert "  loose\\a.inf" in text_index(stick, "unpacked")

    stick.use_build(64)
    assert "Saving indexes for" in stick.run("-nogui", "-reindex").output
    assert index.read_bytes() == written

    pack.write_bytes(b"never opened")
    for bits in 64, 32:
        stick.use_build(bits)
        shutil.rmtree(index.parent / "txt")
        assert "Indexing" not in stick.run("-nogui", "-index_hr").output
        assert text_index(stick, index.stem) == listing


def test_a_first_run_on_packs_with_a_64_mib_dictionary_fits_the_2_gb_of_a_32_bit_xp(stick):
    # A 32-bit Windows gives the program 2 GB, as Wine does without this flag.
    large_address_aware = pefile.IMAGE_CHARACTERISTICS["IMAGE_FILE_LARGE_ADDRESS_AWARE"]
    program = pefile.PE(stick.program)
    program.FILE_HEADER.Characteristics &= ~large_address_aware
    narrow = program.write()
    program.close()
    stick.program.write_bytes(narrow)
    assert not pefile.PE(data=narrow).FILE_HEADER.IMAGE_FILE_LARGE_ADDRESS_AWARE

    # Zeros, so that the packs are quickly made and read, and yet need all of the dictionary.
    filler = {"big/filler.sys": bytes(65 << 20)}
    first = make_pack(stick.path / "drivers/DP_Big_0.7z", PACK | filler, "-mx=1", "-m0=LZMA2:d=64m")
    listing = subprocess.run(["7zz", "l", "-slt", first], stdout=subprocess.PIPE, text=True).stdout
    assert "Method = LZMA2:26" in listing
    packs = 10
    for number in range(1, packs):
        shutil.copy(first, first.with_name(f"DP_Big_{number}.7z"))

    result = stick.run("-nogui")
    assert (result.code, result.output.count("Indexing drivers\\DP_Big_")) == (0, packs)
    assert "ERROR in driverpack" not in stick.log()
    for number in range(packs):
        index = stick.path / f"indexes/TRN/DP_Big_{number}.bin"
        assert b"PCI\\VEN_1&DEV_2\0" in lzma.decompress(index.read_bytes()[8:], lzma.FORMAT_ALONE)


def test_a_pack_that_is_still_being_copied_is_read_in_the_next_run(stick):
    pack = make_pack(stick.path / "drivers/DP_Net_1.7z", PACK)
    whole, index = pack.read_bytes(), stick.path / "indexes/TRN/DP_Net_1.bin"

    pack.write_bytes(whole[:len(whole) // 2])
    assert stick.run("-nogui").code == 0
    assert "not a readable 7z archive,'drivers\\DP_Net_1.7z'" in stick.log()
    assert not index.exists()

    pack.write_bytes(whole)
    stick.run("-nogui")
    assert index.exists()


@pytest.mark.parametrize("folder", [
    "S:\\", "S:", "\\", "s:\\STICK\\logs\\..\\Drivers\\", "S:\\stick", "{stick}/drivers", "{stick}",
    r"\\.\S:\..\S:\stick\drivers", r"\\.\S:\..\S:\stick", r"\??\S:\stick\drivers\sub",
    r"\??{unix}\drivers", r"\??{unix}", r"\??{unix}\drivers\sub", r"\\?{unix}\drivers"])
def test_pruning_spares_a_root_and_the_packs_however_they_are_spelled(stick, machine, folder):
    make_pack(stick.path / "drivers/DP_Net_1.7z", PACK)
    make_pack(stick.path / "drivers/sub/DP_Sub_1.7z", PACK)
    write_files(stick.path, {"drivers/readme.txt": "mine", "drivers/sub/lan.inf": INF,
                             "letter.txt": "mine"})
    write_files(machine.drive, {"photo.jpg": "mine"})
    # A stale index wherever a spelling leads, so that there is something the pruning would delete.
    for reached in (machine.drive, stick.path, stick.path / "drivers", stick.path / "drivers/sub"):
        (reached / "DP_Old_1.bin").write_bytes(INDEX_HEAD)
    mine = sorted(path for path in machine.drive.rglob("*") if path.is_file())

    output = stick.run("-nogui", tail=f"-index_dir:{stick.spelled_by_host(folder)}").output
    assert "Not pruning" in output, output
    assert [path for path in mine if not path.exists()] == []


# The system reads such a folder from its prefix, and the host's "x/.." needs x. Each costs the run
# a few lines, with at most one for a folder that cannot be made.
@pytest.mark.parametrize("folder, made", [
    ("\\\\.\\S:\\" + "..\\S:\\" * 200 + r"stick\idx", "idx"),
    ("{stick}" + "/x/.." * 2000 + "/idx", None)], ids=["device", "host"])
def test_a_long_climb_costs_the_run_what_its_length_costs(stick, folder, made):
    folder = stick.spelled_by_host(folder)
    assert stick.run("-nogui", tail=f"-index_dir:{folder}").code == 0
    log = stick.log()
    assert log.count("ERROR in mkdir_r()") <= 1 and len(log) < 32 * len(folder), log[-2000:]
    if made:
        assert (stick.path / made).is_dir()


# A plain run takes seconds; one that goes round a circle of links does not end within a minute.
WALK_PATIENCE = 60


@pytest.mark.parametrize("folder", [
    "drivers", "{stick}/drivers", r"\\.\S:\..\S:\stick\drivers", r"\??\unix{stick}/drivers",
    r"\??{unix}\drivers"])
def test_the_pack_walk_does_not_follow_a_link_back_up(stick, folder):
    make_pack(stick.path / "drivers/DP_Net_1.7z", PACK)
    (stick.path / "drivers/x").mkdir()
    (stick.path / "drivers/x/circle").symlink_to("..")

    code, output = stick.run("-nogui", tail=f"-drp_dir:{stick.spelled_by_host(folder)}",
                             timeout=WALK_PATIENCE)
    assert code == 0 and output.count("Indexing") == 1, output
    assert [path.name for path in (stick.path / "indexes/TRN").glob("*.bin")] == ["DP_Net_1.bin"]


def test_pruning_keeps_what_is_marked_and_removes_stale_indexes_and_drafts(stick):
    make_pack(stick.path / "drivers/DP_Net_1.7z", PACK)
    indexes, marked = stick.path / "indexes/TRN", stick.path / "data/_idx"
    leftovers = {"DP_Old.bin": INDEX_HEAD, "DP_Net_1.bin.0.tmp": b"half"}
    write_files(indexes, {"_keep.tmp": "mine", **leftovers})
    output = stick.run("-nogui").output
    assert (indexes / "_keep.tmp").exists() and (indexes / "DP_Net_1.bin").exists()
    for name in leftovers:
        assert f"Deleting indexes\\TRN\\{name}\n" in output and not (indexes / name).exists()

    write_files(marked, {"notes.txt": "mine", "DP_Net_1.bin.0.tmp": b"half"})
    output = stick.run("-nogui", tail="-index_dir:data\\_idx -output_dir:data\\_idx\\txt").output
    assert (marked / "notes.txt").read_text() == "mine" and (marked / "DP_Net_1.bin").exists()
    assert "Deleting data\\_idx\\DP_Net_1.bin.0.tmp\n" in output
    assert not (marked / "DP_Net_1.bin.0.tmp").exists()


# Where the stick S:\stick (the program, drivers\DP_Net_1.7z, LICENSE.txt, letter.txt) is started
# from, what it is given, and the folder that the index folder leads to.
@pytest.mark.parametrize("start, tail, reached", [
    ("stick/work", r"-drp_dir:S:\stick\drivers -index_dir:S:\stick", "stick"),
    ("", r"-drp_dir:S:\stick\drivers -index_dir:S:\stick", "stick"),
    ("stick/work", r"-drp_dir:..\drivers -index_dir:..", "stick"),
    ("stick", "-index_dir:rootlink", ""),
    ("stick", "-index_dir:idxlink", "stick/drivers/loose"),
])
def test_pruning_deletes_nothing_of_the_users_wherever_it_is_pointed(stick, machine, start, tail,
                                                                    reached):
    make_pack(stick.path / "drivers/DP_Net_1.7z", PACK)
    write_files(stick.path, {"letter.txt": "mine", "drivers/loose/b.inf": INF,
                             "drivers/loose/b.sys": bytes(10)})
    write_files(machine.drive, {"notes.txt": "mine", "photo.jpg": "mine"})
    (stick.path / "rootlink").symlink_to(machine.drive)
    (stick.path / "idxlink").symlink_to(stick.path / "drivers/loose")
    (stick.path / "work").mkdir()
    # Where the index folder holds the program, the packs or a driver, not even an index file goes.
    (machine.drive / reached / "DP_Old_1.bin").write_bytes(INDEX_HEAD + b"whatever follows")
    mine = sorted(path for path in machine.drive.rglob("*") if path.is_file())
    assert stick.path / "LICENSE.txt" in mine and stick.program in mine

    output = machine.run(stick.program, "-nogui", tail=tail, cwd=machine.drive / start).output
    assert "Deleting" not in output, output
    assert [path for path in mine if not path.exists()] == []
    assert "Not pruning" in output, output


# Wine names the module of a program that was started by the host's name of its file without the
# prefix, which reads as a relative path.
def test_pruning_spares_the_programs_folder_however_the_program_was_started(stick, machine):
    make_pack(machine.drive / "packs/DP_Net_1.7z", PACK)
    (stick.path / "work").mkdir()
    (stick.path / "DP_Old_1.bin").write_bytes(INDEX_HEAD)

    started_as = stick.spelled_by_host(r"\\?{unix}") + "\\" + PROGRAM
    output = machine.run(started_as, "-nogui", tail=r"-drp_dir:S:\packs -index_dir:S:\stick",
                         cwd=stick.path / "work").output
    assert "Not pruning" in output and (stick.path / "DP_Old_1.bin").exists(), output


def test_pruning_deletes_only_the_index_of_a_pack_that_is_gone(stick):
    make_pack(stick.path / "drivers/DP_Net_1.7z", PACK)
    old = make_pack(stick.path / "drivers/DP_Old_1.7z", PACK)
    indexes = stick.path / "idx"
    stick.run("-nogui", "-index_dir:idx")
    assert (indexes / "DP_Old_1.bin").read_bytes()[:7] == INDEX_HEAD
    old.rename(old.with_name("DP_Old_2.7z"))
    mine = {"notes.txt": "mine", "photo.jpg": "mine", "DP_Net_1.txt": "mine",
            "old.bin": "mine, and no index"}
    write_files(indexes, mine)

    output = stick.run("-nogui", "-index_dir:idx").output
    assert output.count("Deleting") == 1 and "Deleting idx\\DP_Old_1.bin\n" in output, output
    assert sorted(path.name for path in indexes.iterdir() if path.is_file()) == sorted(
        [*mine, "DP_Net_1.bin", "DP_Old_2.bin"])


@pytest.mark.parametrize("folder", [
    "data/_idx", "S:/stick/data/_idx", "data\\_idx\\", r".\data\_idx", r"data\\_idx", r"DATA\_IDX",
    r"\\?\S:\stick\data\_idx", r"data\new\..\_idx"])
def test_the_mark_of_the_index_folder_holds_however_it_is_spelled(stick, folder):
    make_pack(stick.path / "drivers/DP_Net_1.7z", PACK)
    marked = stick.path / "data/_idx"
    write_files(marked, {"notes.txt": "mine", "DP_Net_1.bin.0.tmp": b"half"})
    output = stick.run("-nogui", tail=f"-index_dir:{folder}").output
    assert (marked / "notes.txt").read_text() == "mine", output
    assert (marked / "DP_Net_1.bin").exists() and not (marked / "DP_Net_1.bin.0.tmp").exists()


def test_a_unicode_file_is_read_under_a_double_byte_code_page(stick):
    name = "ネットワーク" * 5
    make_pack(stick.path / "drivers/DP_Net_1.7z",
              {"net.inf": INF.replace("Carte réseau", name).encode("utf-16")})
    stick.run("-nogui", "-index_hr", env={"LC_ALL": "ja_JP.UTF-8"})
    assert name in (stick.path / "indexes/TRN/txt/DP_Net_1.txt").read_text("cp932")
