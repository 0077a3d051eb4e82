// What a virus might leave beside the program under a system library's name.

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, void*) {
  TerminateProcess(GetCurrentProcess(), ERROR_DLL_INIT_FAILED);
  return TRUE;
}
