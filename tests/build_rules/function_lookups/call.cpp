#include <windows.h>

FARPROC find_beep(HMODULE kernel) {
  return GetProcAddress(kernel, "Beep");
}
