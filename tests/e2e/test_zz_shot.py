import os
import shutil

import pytest

from main_window import open_window, wait_for_rest


@pytest.mark.parametrize("filters", [1190, 16382])
def test_shot(demo, filters):
    shutil.copy(os.environ["SHOT_EXE"], demo.program)
    program, window = open_window(demo, "-expertmode", f"-filters:{filters}")
    wait_for_rest(window)
    window.screenshot().save(f"{os.environ['SHOT_PNG']}_{filters}.png")
    window.close()
    assert program.wait().code == 0
