"""The fixtures of the end-to-end tests; harness.py says what they can do."""

import shutil

import pytest

from demo import DEVICES, make_packs
from hardware import plug_in
from harness import Machine, Stick

LOG_TAIL = 4000


@pytest.fixture
def machine(tmp_path):
    """A Windows machine of the test's own, on which tmp_path is drive S:."""
    with Machine(tmp_path) as machine:
        yield machine


@pytest.fixture
def stick(machine):
    """What a user gets, with the shipped 32-bit program."""
    return Stick(machine)


@pytest.fixture(scope="session")
def demo_packs(tmp_path_factory):
    folder = tmp_path_factory.mktemp("demo_packs")
    make_packs(folder)
    return folder


@pytest.fixture
def demo(machine, stick, demo_packs):
    """The stick with the packs of demo.py on it, in a machine that has its devices."""
    plug_in(machine, *DEVICES)
    shutil.copytree(demo_packs, stick.path / "drivers")
    return stick


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item):
    """Adds the screen and the end of the log to the report of a failed test."""
    report = (yield).get_result()
    if report.when != "call" or not report.failed:
        return
    if machine := item.funcargs.get("machine"):
        picture = machine.drive / "failure.png"
        machine.screenshot().save(picture)
        report.sections.append(("Screen", str(picture)))
    if stick := item.funcargs.get("stick"):
        report.sections.append(("End of the log", stick.log()[-LOG_TAIL:]))
