#include <windows.h>

// clang-format off
FARPROC find_beep(HMODULE kernel) { return GetProc\
Address(kernel, "Beep"); }
