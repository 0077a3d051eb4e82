// Stands in for SrClient.dll, since Wine's makes no restore point. [restore] may give an `error`.

#include "stand_in.h"

// The system's header declares the function as one that is imported.
#define SRSetRestorePointW imported_SRSetRestorePointW
#include <srrestoreptapi.h>
#undef SRSetRestorePointW

extern "C" __declspec(dllexport) BOOL WINAPI
    SRSetRestorePointW(RESTOREPOINTINFOW* request, STATEMGRSTATUS* status) {
  note_call(L"restore|" + std::to_wstring(request->dwEventType) + L',' +
            std::to_wstring(request->dwRestorePtType) + L'|' + request->szDescription);
  status->nStatus = setting(L"restore", L"error");
  return status->nStatus == 0;
}
