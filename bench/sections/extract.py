"""Extracting a driver, against 7-Zip's own program on one thread."""

from collection import DRIVERS, driver_folder, pack_name


def measure(bench):
    stick = bench.stick()
    # The last folder of a solid pack, for which all of the pack has to be decoded.
    drivers = [n for n in range(DRIVERS) if pack_name(n) == bench.packs[0].name]
    folder = max(map(driver_folder, drivers))
    pack, windows_path = bench.packs[0], bench.machine.windows_path

    def archiver(*arguments):
        return bench.seconds(["wine64", stick.program, "-7z", *arguments], env=bench.machine.env)

    ours, theirs = stick.path / "ours", stick.path / "theirs"
    extraction, start_up, reference = bench.best_of(
        lambda: archiver("x", "-y", windows_path(pack), f"-o{windows_path(ours)}", folder),
        archiver,
        lambda: bench.seconds(["7zz", "x", "-y", "-mmt=1", pack, f"-o{theirs}", folder]))
    inf = f"{folder}/driver.inf"
    assert (ours / inf).read_bytes() == (theirs / inf).read_bytes()
    bench.ratio("extracting a driver / 7zz x -mmt=1", extraction - start_up, reference, target=1.2)
