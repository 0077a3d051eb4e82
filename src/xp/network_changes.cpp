// The notice of changed addresses that libtorrent asks for. On XP it goes without.
#include "xp/late_binding.h"

extern "C" DWORD WINAPI NotifyUnicastIpAddressChange(USHORT family, void* callback, void* context,
                                                     BOOLEAN notify_at_once, HANDLE* notice) {
  const auto real = tarnel::find_import<decltype(NotifyUnicastIpAddressChange)>(
      L"iphlpapi.dll", "NotifyUnicastIpAddressChange");
  return real ? real(family, callback, context, notify_at_once, notice) : ERROR_NOT_SUPPORTED;
}

extern "C" DWORD WINAPI CancelMibChangeNotify2(HANDLE notice) {
  const auto real = tarnel::find_import<decltype(CancelMibChangeNotify2)>(L"iphlpapi.dll",
                                                                          "CancelMibChangeNotify2");
  return real ? real(notice) : ERROR_NOT_SUPPORTED;
}
