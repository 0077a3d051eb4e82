// Stands in for newdev.dll, since Wine's reports success whatever happens. The section of a
// hardware ID may give it an `error`, a `reboot`, or `hold` it until the file S:\go exists.
// With [windows] wow64=1 a 32-bit caller is refused, as 64-bit Windows does.

#include "stand_in.h"

#include <setupapi.h>

namespace {

constexpr int BITS = sizeof(void*) * 8;

bool exists(const wchar_t* path) {
  return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

DWORD install(const wchar_t* hwid, const wchar_t* inf, BOOL* reboot) {
  if (BITS == 32 && setting(L"windows", L"wow64")) return ERROR_IN_WOW64;
  note_call(std::to_wstring(BITS) + L'|' + hwid + L'|' + inf);
  while (setting(hwid, L"hold") && !exists(L"S:\\go")) Sleep(20);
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
