"""The update client against a real web server, tracker and seeder, all on loopback."""

import hashlib
import random
import re
import ssl
import struct
import subprocess
import threading

import libtorrent
import pytest

from hardware import Device, Driver, pack_drivers, plug_in
from harness import (LOG, PROGRAM, REVISION, helper, make_pack, opening, resource_id, wait_until,
                     write_files)
from main_window import FIRST_ITEM, SECOND_ITEM
from setup_stand_ins import StandIns
from update_site import ADDRESS, PIECE_SIZE, TORRENT, UpdateSite, redirect_to

CHECKING = "-license", "-checkupdates", f"-update_url:{ADDRESS}"
UNATTENDED = "-license", "-autoupdate", "-autoclose", f"-update_url:{ADDRESS}"
SLOWLY = "-downlimit:200"
LAN = r"PCI\VEN_F001&DEV_0001"
KILOBYTE = 1024
NEWER_PROGRAM = f"TRN_R{REVISION + 1}.exe"
LATEST_VERSION, UPDATED_PACKS = LOG.UPDATES_FOUND.splitlines()

# In the dialog.
OK, APPLY, CHECK_THIS_PC = (352, 382), (511, 382), (113, 382)
CHECK_ALL, UNCHECK_ALL = (59, 352), (167, 352)
TOTAL_SIZE = resource_id("IDC_UPDATE_TOTALSIZE")


def tick_of_row(number):
    return 18, 32 + 14 * number


@pytest.fixture
def site(machine):
    site = UpdateSite(machine.drive / "site")
    yield site
    site.close()


def noise(size):
    return random.Random(size).randbytes(size)


def pack_bytes(folder, size):
    """A real pack, a little larger than that."""
    return make_pack(folder / "made.7z", {"data.bin": noise(size)}, "-mx0").read_bytes()


def contents(folder):
    return {str(path.relative_to(folder)): path.read_bytes()
            for path in folder.rglob("*") if path.is_file()}


def wait_for(program, text, times=1):
    wait_until(lambda: program.output().count(text) >= times, f"{text!r} {times} time(s)")


def click_until(machine, place, condition):
    """An item takes half a second to glide to its place."""
    window = machine.window("^Tarnel v")
    return wait_until(lambda: condition() or window.click(*place), f"an item at {place}")


def open_dialog(machine):
    return click_until(machine, FIRST_ITEM, lambda: machine.windows("^Updates$"))[0]


@pytest.fixture
def old_pack(stick):
    """What the pack folder holds before an update."""
    write_files(stick.path, {"drivers/DP_A_1.7z": pack_bytes(stick.machine.drive, 10)})
    return contents(stick.path / "drivers")


@pytest.fixture
def index_only_lan(stick, machine, site):
    """A device whose driver lies in a pack of which the stick has only the index."""
    plug_in(machine, Device("Lan card", LAN))
    pack = pack_drivers(stick.path / "drivers/DP_Lan_2.7z", {"lan": Driver("Lan card", LAN)})
    assert stick.run("-nogui").code == 0
    index = stick.path / "indexes/TRN/DP_Lan_2.bin"
    site.publish({"drivers/DP_Before_1.7z": noise(50 * KILOBYTE),
                  "drivers/DP_Lan_2.7z": pack.read_bytes(),
                  "drivers/DP_Next_1.7z": noise(900 * KILOBYTE),
                  "indexes/TRN/DP_Lan_2.bin": index.read_bytes()})
    index.rename(index.with_name("_P_Lan_2.bin"))
    pack.unlink()


@pytest.mark.parametrize("bits, padded", [(32, False), (32, True), (64, False)])
def test_unattended_update_replaces_what_is_older(stick, machine, site, bits, padded):
    stick.use_build(bits)
    old, new = pack_bytes(machine.drive, 10), pack_bytes(machine.drive, 300 * KILOBYTE)
    write_files(stick.path, {
        "my packs/x_Audio_110.7z": old, "my packs/x_Audio_Extra_150.7z": old,
        "my packs/Same_5.7z": old, "indexes/TRN/_P_Gone_1.bin": "index",
        "update/letter.txt": "mine", f"update/TRN_Update/{NEWER_PROGRAM}": "an older, longer one"})
    site.publish({"drivers/x_Audio_120.7z": new, "drivers/Same_5.7z": noise(100 * KILOBYTE),
                  "indexes/TRN/DP_New_2.bin": "index", NEWER_PROGRAM: "program", "go.bat": "exit",
                  "tools/TRN/notes/čtěte.txt": "notes", "tools/TRN/empty": ""}, padded)
    site.pages["/elsewhere"] = site.pages[TORRENT]
    site.pages[TORRENT] = redirect_to("/elsewhere")

    code, output = stick.run(*UNATTENDED, "-drp_dir:my packs", r"-finish_upd_cmd:echo>S:\done")
    assert code == 0
    assert LOG.UPDATES_FOUND % (REVISION + 1, 1) in output
    assert contents(stick.path / "my packs") == {
        "x_Audio_120.7z": new, "x_Audio_Extra_150.7z": old, "Same_5.7z": old}
    assert [path.name for path in stick.path.glob("indexes/TRN/_*")] == ["_P_New_2.bin"]
    assert (stick.path / NEWER_PROGRAM).read_text() == "program"
    assert (stick.path / "tools/TRN/notes/čtěte.txt").read_text() == "notes"
    assert (stick.path / "tools/TRN/empty").exists() and not (stick.path / "go.bat").exists()
    assert [path.name for path in stick.path.glob("update/**/*")] == ["letter.txt"]
    assert "-checkupdates" not in (stick.path / "settings.cfg").read_text()
    wait_until((machine.drive / "done").exists, "the finish command")


def refusal(path):
    """A pattern of the log's lines for a file of an update that is not moved. Other threads may
    write lines between them, though none about another file."""
    return (rf"File '{re.escape(path)}'\n(?:(?!File ').*\n)*?"
            "Not moved: such a file is never taken from an update\n")


def short_name(machine, path):
    """The file's 8.3 name. Wine's cmd does not expand %~s, and lists only on drives that it can
    ask for their volume, as it can Z:."""
    listing = machine.run("cmd", "/c", "dir", "/x", "Z:" + str(path).replace("/", "\\")).output
    line = next((line for line in listing.splitlines() if line.endswith(f" {path.name}")), "")
    name = line.removesuffix(path.name).split()[-1:]
    assert name and "~" in name[0], listing
    return name[0]


@pytest.mark.parametrize("name, named_as, offered_as", [
    ("my.cfg", "my.cfg", "my.cfg"),
    ("My Options.txt", "MY OPTIONS.TXT", "my options.txt"),
    ("My Options.txt", short_name, "My Options.txt"),
    ("opts.txt", "opts.txt::$DATA", "opts.txt"),
    ("opts.txt", r"\??{unix}\opts.txt", "opts.txt"),
], ids=["cfg", "letter case", "short name", "default stream", "host's name"])
def test_an_update_never_brings_an_options_file(stick, machine, site, name, named_as, offered_as):
    write_files(stick.path, {name: "-license\n"})
    named_as = (named_as(machine, stick.path / name) if callable(named_as)
                else stick.spelled_by_host(named_as))
    # The file's "-license" shows that the program read it. Wine opens no stream by its name, so
    # there it reads no options file, and the command line agrees.
    licence = UNATTENDED[:1] if "::" in named_as else ()
    command = r'"-finish_upd_cmd:echo pwned>S:\pwned.txt"' "\n"
    barred = {offered_as: command, "tools/TRN/langs/extra.CFG": command, "sub/deep.cfg": command}
    site.publish({NEWER_PROGRAM: "program", **barred})

    for _ in range(2):
        code, output = stick.run(f"-cfg:{named_as}", *licence, *UNATTENDED[1:])
        assert code == 0 and LOG.UPDATES_FOUND % (REVISION + 1, 0) in output
        assert "Run(cmd" not in output
        for path in barred:
            assert re.search(refusal(path.replace("/", "\\")), output), path
    assert (stick.path / NEWER_PROGRAM).read_text() == "program"
    assert (stick.path / name).read_text() == "-license\n"
    assert not (stick.path / "tools/TRN/langs/extra.CFG").exists()
    assert not (stick.path / "sub").exists() and not (stick.path / "update").exists()
    assert not (machine.drive / "pwned.txt").exists()


@pytest.mark.parametrize("named_as, data_dir", [
    (r"\\?\S:\stick\opts.txt", None), (r"link\opts.txt", None), ("S:/stick//OPTS.TXT", None),
    (r"T:\opts.txt", None), (r"\??\S:\stick\opts.txt", None), ("dangling.txt", None),
    ("chain.txt", None), ("opts.txt", "{stick}"), ("opts.txt", r"\\.\S:\..\S:\stick"),
    (r"\??{unix}\opts.txt", None), (r"\\?{unix}\opts.txt", None), ("opts.txt", r"\??{unix}")],
    ids=["long prefix", "linked folder", "slashes and case", "mapped drive", "object prefix",
         "dangling link", "chain of links", "data folder as the host spells it",
         "climbing data folder", "host's name", "host's long name", "data folder as Wine names it"])
def test_an_update_never_makes_the_options_file_that_the_next_start_reads(stick, machine, site,
                                                                          named_as, data_dir):
    (stick.path / "link").symlink_to(stick.path)
    (stick.path / "dangling.txt").symlink_to("opts.txt")
    (stick.path / "chain.txt").symlink_to("dangling.txt")
    (machine.prefix / "dosdevices/t:").symlink_to(stick.path)
    command = r'"-finish_upd_cmd:echo pwned>S:\pwned.txt"' "\n"
    # The torrent's path of each barred file, and the target that the log names.
    barred, options = {"opts.txt": "opts.txt"}, []
    if data_dir:
        data_dir = stick.spelled_by_host(data_dir)
        barred = {"tools/TRN/opts.txt": f"{data_dir}\\opts.txt",
                  f"tools/TRN/{PROGRAM}": f"{data_dir}\\{PROGRAM}"}
        options = [f"-data_dir:{data_dir}"]
    # That program offers this revision again; the last one offered counts.
    site.publish({**dict.fromkeys(barred, "-license\n" + command), NEWER_PROGRAM: "program"})
    program = stick.program.read_bytes()

    for _ in range(2):
        code, output = stick.run(f"-cfg:{stick.spelled_by_host(named_as)}", *UNATTENDED, *options)
        assert code == 0 and "Run(cmd" not in output
        for target in barred.values():
            assert re.search(refusal(target), output), output
    assert (stick.path / NEWER_PROGRAM).read_text() == "program"
    assert stick.program.read_bytes() == program
    assert not (stick.path / "opts.txt").exists() and not (machine.drive / "pwned.txt").exists()


# Wine names the module of a program that was started by the host's name of its file without the
# prefix, which reads as a relative path.
def test_an_update_never_replaces_the_program_that_was_started_by_the_hosts_name(stick, machine,
                                                                                 site):
    site.publish({PROGRAM: "program", NEWER_PROGRAM: "program"})
    program = stick.program.read_bytes()

    started_as = stick.spelled_by_host(r"\\?{unix}") + "\\" + PROGRAM
    code, output = machine.run(started_as, *UNATTENDED, cwd=stick.path)
    assert code == 0 and re.search(refusal(PROGRAM), output), output
    assert (stick.path / NEWER_PROGRAM).read_text() == "program"
    assert stick.program.read_bytes() == program


def torrent_of(*path):
    return libtorrent.bencode({"info": {"name": "TRN_Update", "piece length": 16384,
                                        "pieces": bytes(20),
                                        "files": [{"length": 1, "path": list(path)}]}})


def endless(request):
    request.send_response(200)
    request.end_headers()
    while True:
        request.wfile.write(bytes(1 << 16))


@pytest.mark.parametrize("address, page, reason", [
    ("", None, "No update address is set"),
    ("http://127.0.0.1:1", None, "cannot connect to the server"),
    (ADDRESS, None, "HTTP status 404"),
    (ADDRESS, endless, "the file is too large"),
    (ADDRESS, torrent_of("drivers", "DP_A_2.7z")[:-9], "failed to add torrent"),
    (ADDRESS, torrent_of("drivers", "con.7z"), "failed to add torrent: unsafe path"),
    (ADDRESS, torrent_of("drivers", "lpt³ .7z"), "failed to add torrent: unsafe path"),
    (ADDRESS, torrent_of("tools", "TRN", "ConOut$.txt"), "failed to add torrent: unsafe path"),
    (ADDRESS, torrent_of("drivers", "DP_A_1.7z"), UPDATED_PACKS % 0),
], ids=["no address", "server down", "no torrent", "endless", "damaged", "device",
        "numbered device", "console", "nothing new"])
def test_unattended_run_says_why_it_got_nothing_and_ends(stick, site, old_pack, address, page, reason):
    site.pages[TORRENT] = page
    code, output = stick.run(*UNATTENDED, f"-update_url:{address}", "-finish_upd_cmd:exit")
    assert code == 0 and reason in output
    assert ("Run(cmd" in output) == (reason == UPDATED_PACKS % 0)
    assert ("Listen port" in output) == bool(address)
    assert "/announce" not in site.requests
    assert contents(stick.path / "drivers") == old_pack and not (stick.path / "update").exists()


def trust(machine, certificate):
    """Adds a certificate, in DER, to the machine's roots."""
    thumbprint = hashlib.sha1(certificate).digest()
    properties = {3: thumbprint, 32: certificate}
    blob = b"".join(struct.pack("<3I", kind, 1, len(data)) + data for kind, data in properties.items())
    key = rf"HKLM\Software\Microsoft\SystemCertificates\Root\Certificates\{thumbprint.hex().upper()}"
    assert machine.run("reg", "add", key, "/v", "Blob", "/t", "REG_BINARY", "/d", blob.hex()).code == 0


def test_https_needs_a_trusted_certificate_and_is_never_left(stick, machine, site):
    key = machine.drive / "key.pem"
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj",
                    "/CN=127.0.0.1", "-keyout", key, "-out", key], check=True, capture_output=True)
    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.load_cert_chain(key)
    site.serve(8443, tls)
    site.publish({NEWER_PROGRAM: "program"})
    site.pages["/moved" + TORRENT] = redirect_to(ADDRESS + TORRENT)

    def update_from(address):
        return stick.run(*UNATTENDED, f"-update_url:{address}").output

    assert "certificate is not trusted" in update_from("https://127.0.0.1:8443")
    trust(machine, subprocess.check_output(["openssl", "x509", "-in", key, "-outform", "DER"]))
    assert "certificate is not trusted" in update_from("https://localhost:8443")
    assert "redirected from https to http" in update_from("https://127.0.0.1:8443/moved")
    assert site.requests == ["/moved" + TORRENT]
    update_from("https://127.0.0.1:8443")
    assert (stick.path / NEWER_PROGRAM).read_text() == "program"


def test_closing_abandons_a_server_that_does_not_answer(stick, machine, site):
    site.pages[TORRENT] = lambda request: threading.Event().wait()
    program = stick.start(*CHECKING)
    wait_until(lambda: site.requests, "the request")
    machine.window("^Tarnel v").close()
    code, output = program.wait()
    assert code == 0 and LOG.DOWNLOAD_END in output and "took too long" not in output


def test_dialog_downloads_only_what_is_chosen(stick, machine, site, old_pack):
    packs = {f"DP_{name}_2.7z": pack_bytes(machine.drive, size * KILOBYTE)
             for name, size in {"A": 700, "B": 90, "C": 2000}.items()}
    site.publish({f"drivers/{name}": data for name, data in packs.items()})
    program = stick.start(*CHECKING)
    wait_for(program, UPDATED_PACKS % 3)
    assert "/announce" not in site.requests

    dialog = open_dialog(machine)
    dialog.click(*tick_of_row(1))
    dialog.click(*OK)
    wait_for(program, LOG.BUILD_FINISH, 2)
    assert contents(stick.path / "drivers") == old_pack | {"DP_B_2.7z": packs["DP_B_2.7z"]}

    # The rescan has taken that pack off the list, and its neighbours' pieces were not kept.
    dialog = open_dialog(machine)
    dialog.click(*tick_of_row(0))
    dialog.click(*OK)
    wait_for(program, LOG.BUILD_FINISH, 3)
    del packs["DP_C_2.7z"]
    assert contents(stick.path / "drivers") == packs
    assert not (stick.path / "update").exists()
    assert site.uploaded() < 1000 * KILOBYTE

    machine.window("^Tarnel v").close()
    assert program.wait().code == 0


def test_the_total_size_follows_every_change_of_ticks(stick, machine, site):
    megabyte = 1024 * KILOBYTE
    # The smallest pack counts as one megabyte.
    site.publish({f"drivers/DP_{name}_2.7z": noise(size) for name, size in
                  {"A": 2 * megabyte + 1, "B": 300 * KILOBYTE, "C": 5 * megabyte}.items()})
    program = stick.start(*CHECKING)
    wait_for(program, UPDATED_PACKS % 3)
    dialog = open_dialog(machine)

    def shows(megabytes):
        text = f"Total download size: {megabytes} MB"
        total = [helper("dialog_text.exe"), "Updates", str(TOTAL_SIZE)]
        wait_until(lambda: machine.run(*total).output == text, text)

    shows(0)
    # No pack has drivers for this PC.
    for place, megabytes in [(CHECK_ALL, 8), (tick_of_row(1), 7), (tick_of_row(0), 5),
                             (UNCHECK_ALL, 0), (tick_of_row(2), 5), (CHECK_THIS_PC, 0)]:
        dialog.click(*place)
        shows(megabytes)


def test_the_choice_can_change_while_it_downloads(stick, machine, site, index_only_lan):
    program = stick.start(*CHECKING, "-downlimit:20")
    dialog = open_dialog(machine)
    dialog.click(*CHECK_THIS_PC)
    dialog.click(*tick_of_row(2))
    dialog.click(*APPLY)
    wait_until(lambda: site.uploaded() > PIECE_SIZE, "the first piece")

    # The pack that this PC needs shares its piece with both neighbours.
    dialog.click(*tick_of_row(2))
    dialog.click(*tick_of_row(0))
    dialog.click(*OK)
    wait_for(program, LOG.TORRENT_STOP)
    offered = contents(site.folder / "TRN_Update/drivers")
    del offered["DP_Next_1.7z"]
    assert contents(stick.path / "drivers") == offered and not (stick.path / "update").exists()


def test_the_first_run_asks_before_it_checks(stick, machine, site):
    site.publish({"TRN_R200.exe": "program"})
    program = stick.start(f"-update_url:{ADDRESS}/")
    machine.window("Tarnel License").key("alt+a")
    question = machine.window("Check for updates")
    assert site.requests == []
    question.key("Return")
    wait_for(program, LATEST_VERSION % 200)
    machine.window("^Tarnel v").close()
    assert program.wait().code == 0
    assert "-checkupdates" in (stick.path / "settings.cfg").read_text()


def test_an_interrupted_download_loses_nothing_and_goes_on_later(stick, machine, site, old_pack):
    new = pack_bytes(machine.drive, 4000 * KILOBYTE)
    site.publish({"drivers/DP_A_2.7z": new})
    program = stick.start(*UNATTENDED, SLOWLY)
    wait_until(lambda: site.uploaded() > 500 * KILOBYTE, "a part of the pack")
    site.stop_seeder()
    wait_for(program, "No peer is connected any more")
    machine.window("^Tarnel v").close()
    code, output = program.wait()
    assert code == 0 and "The download is unfinished" in output
    assert contents(stick.path / "drivers") == old_pack

    site.start_seeder()
    assert stick.run(*UNATTENDED, "-downlimit:0").code == 0
    assert contents(stick.path / "drivers") == {"DP_A_2.7z": new}
    assert site.uploaded() < len(new)


def test_a_download_that_cannot_be_written_ends(stick, machine, site, old_pack):
    site.publish({"drivers/DP_A_2.7z": noise(100 * KILOBYTE)})
    write_files(stick.path, {"update": "a file of the user's"})
    code, output = stick.run(*UNATTENDED, "-finish_upd_cmd:exit")
    assert code == 0 and "file_error" in output and "The download is unfinished" in output
    assert "Run(cmd" not in output
    assert contents(stick.path / "drivers") == old_pack
    assert (stick.path / "update").read_text() == "a file of the user's"


def test_installing_from_an_index_fetches_the_pack_first(stick, machine, index_only_lan):
    windows = StandIns(machine)
    code, output = stick.run(*CHECKING, "-autoinstall", "-autoclose", "-norestorepnt",
                             "-drp_dir:my packs")
    assert code == 1 and LOG.AUTOINSTALL_RESCAN % 0 in output
    assert windows.installed() == [LAN]
    assert list(contents(stick.path / "my packs")) == ["DP_Lan_2.7z"]


def test_stopping_ends_the_wait_for_a_pack_that_nobody_seeds(stick, machine, site, index_only_lan):
    windows = StandIns(machine)
    site.stop_seeder()
    program = stick.start(*CHECKING, "-autoinstall", "-norestorepnt")
    wait_for(program, LOG.TORRENT_START)
    click_until(machine, SECOND_ITEM, lambda: opening(LOG.INSTALL_TIME) in program.output())
    assert windows.installed() == [] and LOG.TORRENT_STOP not in program.output()
