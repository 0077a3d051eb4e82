#include <windows.h>

// clang-format off
const char* const home = "https://x"; FARPROC find(HMODULE k) { return GetProcAddress(k, "Beep"); }
