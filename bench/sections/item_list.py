"""The driver list: a long one against a short one."""

REPAINT, CARRY_OVER = 0, 1


def measure(bench):
    stick = bench.stick()  # for the theme's pictures

    def seconds(figure, items):
        return lambda: bench.helper("time_list.exe", str(items), cwd=stick.path)[figure]

    bench.ratio("repainting 5,000 items / 50 items",
                *bench.best_of(seconds(REPAINT, 5000), seconds(REPAINT, 50)), target=2)
    # Ten times is in line with the list; comparing every pair would take a hundred times.
    bench.ratio("carrying over 5,000 items / 500 items",
                *bench.best_of(seconds(CARRY_OVER, 5000), seconds(CARRY_OVER, 500)), target=20)
