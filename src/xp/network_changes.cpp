// The notice of changed addresses that libtorrent asks for. On XP it goes without.
#include "platform/win32.h"

namespace {

HMODULE ip_helper() {
  static const HMODULE module = tarnel::load_system_library(u"iphlpapi.dll").release();
  return module;
}

}  // namespace

extern "C" DWORD WINAPI NotifyUnicastIpAddressChange(USHORT family, void* callback, void* context,
                                                     BOOLEAN notify_at_once, HANDLE* notice) {
  const auto real = tarnel::find_function<decltype(NotifyUnicastIpAddressChange)>(
      ip_helper(), "NotifyUnicastIpAddressChange");
  return real ? real(family, callback, context, notify_at_once, notice) : ERROR_NOT_SUPPORTED;
}

extern "C" DWORD WINAPI CancelMibChangeNotify2(HANDLE notice) {
  const auto real = tarnel::find_function<decltype(CancelMibChangeNotify2)>(
      ip_helper(), "CancelMibChangeNotify2");
  return real ? real(notice) : ERROR_NOT_SUPPORTED;
}
