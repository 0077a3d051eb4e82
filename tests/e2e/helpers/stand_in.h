// What the stand-in DLLs share: S:\stand_in.ini tells them how to answer, and they note each call
// in S:\calls.txt.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

inline DWORD setting(const wchar_t* section, const wchar_t* key) {
  return GetPrivateProfileIntW(section, key, 0, L"S:\\stand_in.ini");
}

inline bool exists(const wchar_t* path) {
  return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

inline void hold_if_asked(const wchar_t* section) {
  while (setting(section, L"hold") && !exists(L"S:\\go")) Sleep(20);
}

inline void note_call(const std::wstring& line) {
  // The program's watch of the drive's root opens a changed file unshared for a moment.
  std::FILE* calls = nullptr;
  while (!(calls = _wfopen(L"S:\\calls.txt", L"a")) && GetLastError() == ERROR_SHARING_VIOLATION) {
    Sleep(1);
  }
  std::fprintf(calls, "%ls\n", line.c_str());
  std::fclose(calls);
}
