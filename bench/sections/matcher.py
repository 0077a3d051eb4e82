"""Finding, scoring and ordering the candidates, as a share of a run that loads its indexes."""

from collection import DRIVERS, hardware_id
from snapshot import Snapshot

DEVICES = 500
CROWD = 2000
CANDIDATES_PER_ID = 4  # two drivers, with two sections each


def many_devices():
    """Each has the IDs of a PCI device, of which the packs know two, and an installed driver."""
    snapshot = Snapshot()
    for number in range(DEVICES):
        exact = hardware_id(number * DRIVERS // DEVICES, 0)
        plain, vendor = exact.partition("&SUBSYS")[0], exact.partition("&DEV")[0]
        snapshot.add_device(
            f"Device {number}", [f"{exact}&REV_01", exact, f"{plain}&CC_020000", f"{plain}&CC_0200"],
            [f"{plain}&REV_01", plain, f"{vendor}&CC_0200", vendor, "PCI\\CC_0200"],
            snapshot.add_driver(exact))
    return snapshot


def one_crowded_device():
    snapshot = Snapshot()
    ids = [hardware_id(2 * family, 3) for family in range(CROWD // CANDIDATES_PER_ID)]
    snapshot.add_device("Device", ids, driver=snapshot.add_driver(ids[0]))
    return snapshot


def measure(bench):
    stick = bench.stick()
    bench.run(stick, "-nogui")

    def match():
        return bench.helper("match_snapshot.exe", cwd=stick.path)

    # Neither has a target: a few hundred devices take far less time than anyone notices.
    for what, snapshot in [(f"{DEVICES} devices", many_devices()),
                           ("one device", one_crowded_device())]:
        (stick.path / "machine.snp").write_bytes(snapshot.file())
        # The run is that of a machine with next to no devices, so that it holds no matching.
        (seconds, candidates), run = bench.best_of(
            match, lambda: bench.run(stick, "-nogui").times["total"])
        bench.ratio(f"{what} with {candidates:,.0f} candidates / later run", seconds, run)
