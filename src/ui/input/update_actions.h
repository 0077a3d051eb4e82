// What the window does for the update client.
#pragma once

#include "update/updater.h"

namespace tarnel {

update_host& window_update_host();

// With "-autoclose", closes the window unless an installation or a download is still to end:
// whichever ends last closes it. For the window's thread.
void close_when_done(const updater& updates);

}  // namespace tarnel
