#include <windows.h>

#define FIND(kind) Get##kind##Address

FARPROC find_beep(HMODULE kernel) {
  return FIND(Proc)(kernel, "Beep");
}
