"""The update dialog: opening it over a long list of offered packs against a short one."""

from harness import LOG, Stick, opening, wait_until
from main_window import FIRST_ITEM as UPDATES_ITEM
from update_site import ADDRESS, UpdateSite

DIALOG = "^Updates$"


def opening_seconds(bench, stick, site, rows):
    """From a click on the updates item until the dialog shows its rows."""
    machine = stick.machine
    site.publish({f"drivers/DP_Pack{n}_2.7z": b"pack" for n in range(rows)})
    program = stick.start("-license", "-checkupdates", f"-update_url:{ADDRESS}")
    wait_until(lambda: opening(LOG.UPDATES_FOUND) in program.output(), "the offers")
    window = machine.window("^Tarnel v")
    # The item glides into its place first.
    wait_until(lambda: machine.windows(DIALOG) or window.click(*UPDATES_ITEM), "the dialog")
    machine.window(DIALOG).key("Escape")
    wait_until(lambda: not machine.windows(DIALOG), "the dialog to close")
    seconds = bench.helper("time_dialog.exe", *map(str, UPDATES_ITEM))[0]
    window.close()
    assert program.wait().code == 0
    return seconds


def measure(bench):
    stick, site = Stick(bench.machine, 64), UpdateSite(bench.machine.drive / "site")
    try:
        long, short = (opening_seconds(bench, stick, site, rows) for rows in (5000, 500))
    finally:
        site.close()
    # Ten times is in line with the rows; adding up every row for each row's tick is a hundred.
    bench.ratio("opening the update dialog with 5,000 rows / 500 rows", long, short, target=12)
