"""Puts helpers/newdev.cpp and helpers/srclient.cpp in the place of Windows' own installation."""

from harness import CODE_PAGE, wait_until, write_files


class StandIns:
    """answers is {hardware ID, "restore" or "scan": {setting: number}}; the helpers list the settings."""

    def __init__(self, machine, answers=None, wow64=False):
        self._drive = machine.drive
        sections = {"windows": {"wow64": int(wow64)}, **(answers or {})}
        lines = [line for name, settings in sections.items()
                 for line in [f"[{name}]", *(f"{key}={value}" for key, value in settings.items())]]
        write_files(self._drive, {"stand_in.ini": "\r\n".join(lines), "calls.txt": ""})
        machine.replace_system_dll("newdev.dll")
        machine.replace_system_dll("srclient.dll")

    def calls(self):
        """(width of the caller, hardware ID, .inf) or ("restore", kinds, description), in order."""
        lines = (self._drive / "calls.txt").read_text(CODE_PAGE).splitlines()
        return [tuple(line.split("|")) for line in lines]

    def installed(self):
        return [hwid for caller, hwid, _ in self.calls() if caller != "restore"]

    def wait_for_call(self, hwid):
        wait_until(lambda: hwid in self.installed(), f"the installation of {hwid}")

    def release(self):
        """Lets whatever is on hold go on."""
        (self._drive / "go").touch()
