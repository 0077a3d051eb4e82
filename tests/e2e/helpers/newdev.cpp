// Stands in for newdev.dll, since Wine's reports success whatever happens. The section of a
// hardware ID may give it an `error`, a `reboot` or a `crash`, or `hold` it until S:\go exists.
// With [windows] wow64=1 a 32-bit caller is refused, as 64-bit Windows does.

#include "stand_in.h"

#include <setupapi.h>

namespace {

constexpr int BITS = sizeof(void*) * 8;

DWORD install(const wchar_t* hwid, const wchar_t* inf, BOOL* reboot) {
  if (BITS == 32 && setting(L"windows", L"wow64")) return ERROR_IN_WOW64;
  note_call(std::to_wstring(BITS) + L'|' + hwid + L'|' + inf);
  hold_if_asked(hwid);
  // Where 32-bit code is emulated, a real fault arrives under another code.
  if (setting(hwid, L"crash")) RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
  *reboot = setting(hwid, L"reboot");
  return exists(inf) ? setting(hwid, L"error") : ERROR_FILE_NOT_FOUND;
}

}  // namespace

extern "C" __declspec(dllexport) BOOL WINAPI
    UpdateDriverForPlugAndPlayDevicesW(HWND, const wchar_t* hwid, const wchar_t* inf, DWORD,
                                       BOOL* reboot) {
  const DWORD error = install(hwid, inf, reboot);
  SetLastError(error);
  return error == 0;
}
