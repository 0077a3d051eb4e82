// Stands in for the configuration manager, which under Wine knows no device's status. A device has
// the problem that the value "Problem" of its own key names, and runs when it has none.
// With [scan] hold=1 no answer comes until S:\go exists.

#include "stand_in.h"

#include <cfg.h>
#include <shlwapi.h>

#include <string>

extern "C" DWORD WINAPI CM_Get_Device_IDW(DWORD node, wchar_t* buffer, ULONG length, ULONG flags);

extern "C" __declspec(dllexport) DWORD WINAPI
    CM_Get_DevNode_Status(ULONG* status, ULONG* problem, DWORD node, ULONG /*flags*/) {
  hold_if_asked(L"scan");
  wchar_t instance[MAX_PATH]{};
  if (const DWORD failure = CM_Get_Device_IDW(node, instance, MAX_PATH, 0)) return failure;
  const std::wstring key = LR"(SYSTEM\CurrentControlSet\Enum\)" + std::wstring{instance};

  *problem = 0;
  DWORD size = sizeof *problem;
  SHGetValueW(HKEY_LOCAL_MACHINE, (key + L"\\Device Parameters").c_str(), L"Problem", nullptr,
              problem, &size);
  const bool has_driver = SHGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"Driver", nullptr, nullptr,
                                      nullptr) == ERROR_SUCCESS;
  if (*problem == CM_PROB_FAILED_INSTALL && has_driver) *problem = 0;
  *status = *problem != 0 ? DN_HAS_PROBLEM : DN_STARTED;
  return 0;
}
