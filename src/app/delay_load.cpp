// Takes the delay-loaded libraries from the system folder. The program runs as administrator, and
// any machine that the stick has visited may have left a library of the same name beside it.
#include "platform/codepage.h"
#include "platform/win32.h"

#include <delayimp.h>

namespace tarnel {
namespace {

// May run before WinMain: Winsock is started by a static object.
FARPROC WINAPI load_from_system_folder(unsigned step, DelayLoadInfo* import) {
  if (step != dliNotePreLoadLibrary) return nullptr;
  const HMODULE library = load_system_library(from_ansi(import->szDll)).release();
  // Given no library, the runtime would search for one. The loader would have ended the run too.
  if (!library) ExitProcess(ERROR_MOD_NOT_FOUND);
  return reinterpret_cast<FARPROC>(library);
}

}  // namespace
}  // namespace tarnel

PfnDliHook __pfnDliNotifyHook2 = tarnel::load_from_system_folder;
