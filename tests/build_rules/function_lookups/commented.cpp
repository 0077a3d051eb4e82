#include <windows.h>

/* Not GetProcAddress: a function found by name is an entry of the table.
   GetProcAddress(kernel, "Beep") would pass no test of its name. */
HMODULE kernel() {
  return GetModuleHandleW(L"kernel32.dll");
}
