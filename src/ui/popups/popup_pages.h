// What the popup can show. Each function paints its page and returns the size that the page needs.
#pragma once

#include "manager/manager.h"
#include "platform/win32.h"

namespace tarnel {

SIZE popup_hint(HDC dc, string_id text);
SIZE popup_about(HDC dc);
SIZE popup_download(HDC dc);
SIZE popup_sysinfo(HDC dc, const state& machine);

// These two are about the device item at `index`. `place` is the popup's, on the screen.

// The installed driver and the item's, side by side.
SIZE popup_drvcmp(HDC dc, const manager& list, int index, const RECT& place);
// A table of all drivers for the device, shifted sideways by `xscroll`.
SIZE popup_drvlist(HDC dc, const manager& list, int index, const RECT& place, int xscroll);

}  // namespace tarnel
