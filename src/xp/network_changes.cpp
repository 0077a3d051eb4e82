// The notice of changed addresses that libtorrent asks for. On XP it goes without.
#include "xp/late_binding.h"

#include <string>

namespace {

HMODULE ip_helper() {
  wchar_t folder[MAX_PATH]{};
  GetSystemDirectoryW(folder, MAX_PATH);
  static const HMODULE module = LoadLibraryW((std::wstring{folder} + L"\\iphlpapi.dll").c_str());
  return module;
}

}  // namespace

extern "C" DWORD WINAPI NotifyUnicastIpAddressChange(USHORT family, void* callback, void* context,
                                                     BOOLEAN notify_at_once, HANDLE* notice) {
  const auto real = tarnel::find_import<decltype(NotifyUnicastIpAddressChange)>(
      ip_helper(), "NotifyUnicastIpAddressChange");
  return real ? real(family, callback, context, notify_at_once, notice) : ERROR_NOT_SUPPORTED;
}

extern "C" DWORD WINAPI CancelMibChangeNotify2(HANDLE notice) {
  const auto real =
      tarnel::find_import<decltype(CancelMibChangeNotify2)>(ip_helper(), "CancelMibChangeNotify2");
  return real ? real(notice) : ERROR_NOT_SUPPORTED;
}
