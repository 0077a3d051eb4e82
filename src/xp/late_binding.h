// The libraries linked into Tarnel call a few functions that Windows XP lacks, and one missing
// import keeps a program from loading. This folder defines those functions, so that they never
// reach the import table, and finds the real ones at run time.
#pragma once

#include <windows.h>

namespace tarnel {

// Null on a Windows that lacks the function.
template <class Function>
Function* find_import(HMODULE module, const char* name) {
  const FARPROC address = GetProcAddress(module, name);
  return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(address));
}

}  // namespace tarnel
