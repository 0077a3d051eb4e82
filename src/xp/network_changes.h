// The notice of changed addresses that libtorrent asks for, which XP lacks.
#pragma once

#include "platform/win32.h"

namespace tarnel {

using notify_address_change_function = DWORD WINAPI(USHORT family, void* callback, void* context,
                                                    BOOLEAN notify_at_once, HANDLE* notice);
using cancel_change_notice_function = DWORD WINAPI(HANDLE notice);

// Each calls the system's function, or says that it has none. The notice is then left empty, which
// tells libtorrent that no change will be reported.
DWORD notify_address_change(notify_address_change_function* system_call, USHORT family,
                            void* callback, void* context, BOOLEAN notify_at_once, HANDLE* notice);
DWORD cancel_change_notice(cancel_change_notice_function* system_call, HANDLE notice);

}  // namespace tarnel
