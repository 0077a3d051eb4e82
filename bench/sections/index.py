"""A first run, which reads the packs and saves their indexes, and a later one that loads them."""

UNPACK = ["7zz", "e", "-so", "-r", "-mmt=1"]


def measure(bench):
    stick = bench.stick()
    unpacking = [[*UNPACK, pack, "*.inf", "*.cat"] for pack in bench.packs]

    first_runs = []

    def first_run():
        first_runs.append(bench.run(stick, "-nogui", "-reindex").times)
        return first_runs[-1]["total"]

    def compressing():
        return bench.helper("encode_indexes.exe", cwd=stick.path)[0]

    # The whole run counts: the time for "indexes" ends before the last files are parsed.
    ours, side_by_side, one_by_one, compressed = bench.best_of(
        first_run, lambda: bench.side_by_side(*unpacking), lambda: bench.seconds(*unpacking),
        compressing)
    # The index files' format asks for two compression passes of every pack, which no first run
    # can spread below their own time: a first run is held to reading and compressing together.
    bench.ratio(f"first run / 7zz {len(unpacking)} at once + compressing the indexes", ours,
                side_by_side + compressed, target=1.25)
    # The list is shown before the index files are saved, while most are still being compressed.
    bench.ratio(f"first run until its list / 7zz, {len(unpacking)} at once",
                min(times["startup"] for times in first_runs), side_by_side, target=1.3)
    bench.ratio(f"first run / 7zz unpacking the same files, {len(unpacking)} at once", ours,
                side_by_side)
    bench.ratio("first run / 7zz unpacking them one after another", ours, one_by_one)
    bench.ratio(f"compressing the indexes alone / 7zz, {len(unpacking)} at once", compressed,
                side_by_side)

    ours, theirs = bench.best_of(lambda: bench.run(stick, "-nogui").times["indexes"],
                                 lambda: bench.helper("decode_indexes.exe", cwd=stick.path)[0])
    bench.ratio("later run / decoding the indexes on one thread", ours, theirs, target=0.6)

    bench.memory("peak memory of a first run", bench.run(stick, "-nogui", "-reindex"))
    bench.memory("peak memory of a later run", bench.run(stick, "-nogui"))

    # The program that is shipped. On a 64-bit Windows, as here, it can address 4 GiB.
    stick.use_build(32)
    (ours,) = bench.best_of(
        lambda: bench.run(stick, "-nogui", "-reindex", bits=32).times["total"])
    bench.ratio(f"32-bit first run / 7zz, {len(unpacking)} at once", ours, side_by_side)

    (stick.path / "drivers").unlink()
    (stick.path / "drivers").symlink_to(bench.large_dictionary_packs)
    bench.memory("peak memory, 32-bit first run, 64 MiB dictionaries",
                 bench.run(stick, "-nogui", "-reindex", bits=32))
