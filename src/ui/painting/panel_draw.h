// Paints the panels of the main window.
#pragma once

#include "manager/manager.h"
#include "ui/painting/skin.h"

namespace tarnel {

// `cursor` is in client coordinates.
void panels_draw(HDC dc, const skin& look, const manager& list, SIZE client, POINT cursor);

}  // namespace tarnel
