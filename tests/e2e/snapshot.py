"""Writes snapshot files from the format's description, without any of the program's code."""

import lzma
import struct

from harness import REVISION

VERSION = 258
HEAD_SIZE, DEVICE_SIZE, DRIVER_SIZE = 2036, 80, 76
DN_STARTED, DN_HAS_PROBLEM, DN_PRIVATE_PROBLEM = 0x8, 0x400, 0x8000


class Snapshot:
    """A 64-bit Windows 7 with the devices that are added to it."""

    def __init__(self):
        self.texts = bytearray(2)
        self.devices = bytearray()
        self.drivers = bytearray()
        self.battery = self._add(bytes(12))
        self.monitors = self._add(bytes(2))

    def _add(self, data):
        self.texts += data
        return len(self.texts) - len(data)

    def _add_texts(self, *texts):
        return self._add("".join(text + "\0" for text in texts).encode("utf-16-le"))

    def add_driver(self, matching_id):
        """Returns the index of a signed driver, version 1.0 of 21 June 2010."""
        self.drivers += struct.pack("<16xi8xi4x7i3i", self._add_texts(matching_id),
                                    self._add_texts(".NT"), 21, 6, 2010, 1, 0, 0, 0, 0x8, 0xFF, 0)
        return len(self.drivers) // DRIVER_SIZE - 1

    def add_device(self, description, hardware_ids, compatible_ids=(), driver=-1,
                   status=0, problem=0, result=0):
        self.devices += struct.pack(
            "<4i24x4I24x", driver, self._add_texts(description), self._add_texts(*hardware_ids, ""),
            self._add_texts(*compatible_ids, ""), status, problem, result, 28)

    def payload(self):
        platform = struct.pack("<5I264x", 284, 6, 1, 7601, 2)
        head = platform + struct.pack("<2I12x2I20xI", 0x409, 1, self.monitors, self.battery, REVISION)
        stores = [(self.devices, len(self.devices) // DEVICE_SIZE),
                  (self.drivers, len(self.drivers) // DRIVER_SIZE), (self.texts, 0)]
        return head.ljust(HEAD_SIZE, b"\0") + b"".join(
            struct.pack("<2i", len(data), count) + data for data, count in stores)

    def file(self):
        return snapshot_file(self.payload())


def snapshot_file(payload, version=VERSION):
    packed = lzma.compress(payload, lzma.FORMAT_ALONE, preset=0)
    properties, stream = packed[:5], packed[13:]
    return b"TRW" + struct.pack("<iB5sQ", version, 0, properties, len(payload)) + stream
