"""A first run, which reads the packs and saves their indexes, and a later one that loads them."""

UNPACK = ["7zz", "e", "-so", "-r", "-mmt=1"]


def measure(bench):
    stick = bench.stick()

    # The whole run counts: the time for "indexes" ends before the last files are parsed.
    ours, theirs = bench.best_of(
        lambda: bench.run(stick, "-nogui", "-reindex").times["total"],
        lambda: bench.seconds(*([*UNPACK, pack, "*.inf", "*.cat"] for pack in bench.packs)))
    bench.ratio("first run / 7zz unpacking the same files", ours, theirs, target=2)

    ours, theirs = bench.best_of(lambda: bench.run(stick, "-nogui").times["indexes"],
                                 lambda: bench.helper("decode_indexes.exe", cwd=stick.path)[0])
    bench.ratio("later run / decoding the indexes on one thread", ours, theirs, target=0.6)

    bench.memory("peak memory of a first run", bench.run(stick, "-nogui", "-reindex"))
    bench.memory("peak memory of a later run", bench.run(stick, "-nogui"))
