"""The harness's own rules, which the other tests lean on."""

import pytest

from harness import LOG, opening


def test_an_opening_is_the_text_before_the_first_value():
    assert opening(LOG.INSTALL_TIME) == "Install: "
    assert opening(LOG.BUILD_FINISH) == LOG.BUILD_FINISH


@pytest.mark.parametrize("line", ["%ld secs to install\n", " %d\n", "Go %d\n", "torrent_%s\n"],
                         ids=["value first", "blank", "short", "in another line"])
def test_an_opening_that_cannot_tell_its_line_apart_is_an_error(line):
    with pytest.raises(ValueError):
        opening(line)
