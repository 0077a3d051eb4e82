"""Runs the sections of the benchmark for scripts/bench.

A section is a file in sections/ with a function measure(bench), which is given a Bench:

    def measure(bench):
        stick = bench.stick()
        ours, theirs = bench.best_of(lambda: bench.run(stick, "-nogui").times["matcher"],
                                     lambda: bench.seconds(["7zz", "t", bench.packs[0]]))
        bench.ratio("matching / testing a pack", ours, theirs, target=0.05)

A Windows program that a section needs is declared in CMakeLists.txt, and run with bench.helper().
"""

import importlib
import os
import re
import subprocess
import sys
import tempfile
import time
from pathlib import Path
from typing import NamedTuple

from collection import LARGE_DICTIONARY
from harness import Machine, Stick, helper

SECTIONS = sorted(path.stem for path in Path(__file__).with_name("sections").glob("*.py"))
ROUNDS = 3


class Run(NamedTuple):
    times: dict  # the log's table, in seconds: "indexes", "matcher", "total" and so on
    peak_memory: int  # bytes


class Bench:
    def __init__(self, machine, collection, rounds=ROUNDS):
        self.machine = machine
        self.packs = sorted((collection / "drivers").glob("*.7z"))  # see collection.py
        self.large_dictionary_packs = collection / LARGE_DICTIONARY
        self.rounds = rounds
        self.missed = []

    def stick(self):
        """The 64-bit program beside the collection, which is not indexed yet."""
        stick = Stick(self.machine, 64)
        (stick.path / "drivers").symlink_to(self.packs[0].parent)
        return stick

    def run(self, stick, *arguments, bits=64):
        """Runs the program to its end. Without a launcher in between, Linux tells its memory."""
        loader = {32: "wine", 64: "wine64"}[bits]
        program = subprocess.Popen([loader, stick.program, *arguments], cwd=stick.path,
                                   env=self.machine.env, stdout=subprocess.DEVNULL)
        _, status, usage = os.wait4(program.pid, 0)
        assert status == 0, f"the program failed:\n{stick.log()[-2000:]}"
        table = re.findall(r"^  (\w+): +(\d+)", stick.log().rpartition("Times")[2], re.MULTILINE)
        return Run({name: int(value) / 1000 for name, value in table}, usage.ru_maxrss << 10)

    def helper(self, name, *arguments, **options):
        """Runs a 64-bit helper and returns the numbers that it prints."""
        code, output = self.machine.run(helper(name, 64), *arguments, **options)
        assert code == 0, f"{name} failed: {output}"
        return [float(word) for word in output.split()]

    def seconds(self, *commands, env=None):
        """The time that some Linux commands take, one after the other."""
        start = time.perf_counter()
        for command in commands:
            subprocess.run(command, env=env, stdout=subprocess.DEVNULL, check=True)
        return time.perf_counter() - start

    def side_by_side(self, *commands):
        """The time that some Linux commands take, all started at once."""
        start = time.perf_counter()
        running = [subprocess.Popen(command, stdout=subprocess.DEVNULL) for command in commands]
        assert all(process.wait() == 0 for process in running), commands
        return time.perf_counter() - start

    def best_of(self, *measurements):
        """The least result of each function. They take turns, so that all meet the same load."""
        rounds = [[measure() for measure in measurements] for _ in range(self.rounds)]
        return [min(results) for results in zip(*rounds)]

    def ratio(self, what, seconds, reference_seconds, target=None):
        ratio = seconds / reference_seconds
        verdict = ""
        if target is not None:
            verdict = f"target {target:<5g} {'met' if ratio <= target else 'MISSED'}"
            if ratio > target:
                self.missed.append(what)
        both = f"({seconds * 1000:.4g} / {reference_seconds * 1000:.4g} ms)"
        self.figure(what, f"{ratio:6.3f}  {both:<24} {verdict}")

    def memory(self, what, run):
        self.figure(what, f"{run.peak_memory >> 20:6} MiB")

    def figure(self, what, text):
        print(f"  {what:<52} {text}".rstrip(), flush=True)


def main(collection, *chosen):
    # With --once, one round of each, to see that every section still runs: on a machine under load
    # the figures say little, so a missed target fails nothing.
    judged = chosen[:1] != ("--once",)
    rounds = ROUNDS if judged else 1
    chosen = chosen if judged else chosen[1:]
    if unknown := set(chosen) - set(SECTIONS):
        sys.exit(f"No section {', '.join(unknown)}; there are {', '.join(SECTIONS)}")
    missed = []
    for name in chosen or SECTIONS:
        print(name, flush=True)
        with tempfile.TemporaryDirectory() as folder, Machine(folder) as machine:
            bench = Bench(machine, Path(collection), rounds)
            importlib.import_module(f"sections.{name}").measure(bench)
            missed += bench.missed
    if missed and judged:
        sys.exit(f"Missed: {'; '.join(missed)}")


if __name__ == "__main__":
    main(*sys.argv[1:])
