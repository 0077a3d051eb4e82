#include "platform/win32.h"

#include <atomic>
#include <cwchar>

namespace tarnel {

std::u16string from_wide(const wchar_t* text) {
  return text ? std::u16string(text, text + std::wcslen(text)) : std::u16string();
}

std::u16string windows_folder() {
  return filled_text(MAX_PATH, GetSystemWindowsDirectoryW);
}

std::u16string system_folder() {
  return filled_text(MAX_PATH, GetSystemDirectoryW);
}

std::u16string program_path() {
  std::u16string path = filled_text(MAX_SYSTEM_TEXT, [](wchar_t* buffer, DWORD capacity) {
    GetModuleFileNameW(nullptr, buffer, capacity);
  });
  // Wine names the module of a program started by "\\?\unix\..." or "\\?\UNC\..." as the
  // system's name without its prefix, which would read as a relative path.
  const bool has_drive = path.size() >= 2 && path[1] == u':';
  if (!path.empty() && !has_drive && !path.starts_with(u'\\')) path.insert(0, u"\\\\?\\");
  return path;
}

unique_library load_system_library(std::u16string_view name) {
  const std::u16string path = system_folder().append(u"\\").append(name);
  return unique_library{LoadLibraryExW(wide(path), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)};
}

namespace {

// Filled without the guard of a static, which would call back into winpthreads from the look-up of
// GetTickCount64.
std::atomic<HMODULE> loaded_modules[SYSTEM_LIBRARY_FILES.size()];

}  // namespace

HMODULE system_module(system_library library) {
  // Every process has it loaded, and it is asked for each tick count, from within winpthreads.
  if (library == system_library::kernel32) return GetModuleHandleW(wide(library_file(library)));

  std::atomic<HMODULE>& slot = loaded_modules[static_cast<std::size_t>(library)];
  HMODULE loaded = slot.load();
  if (loaded) return loaded;
  unique_library fresh = load_system_library(library_file(library));
  // A thread that came first has loaded it already, and `fresh` is let go again.
  return slot.compare_exchange_strong(loaded, fresh.get()) ? fresh.release() : loaded;
}

FARPROC system_function_address(system_function function) {
  const system_function_entry& entry = entry_of(function);
  const HMODULE library = system_module(entry.library);
  return library ? GetProcAddress(library, entry.name) : nullptr;
}

void restrict_library_search(function_lookup find) {
  // The themed controls and libtorrent ask for these by bare name; one that is loaded already wins.
  for (const char16_t* name : {u"msimg32.dll", u"iphlpapi.dll"})
    load_system_library(name).release();

  if (auto* set_folder =
          function_cast<BOOL WINAPI(LPCWSTR)>(find(system_function::SetDllDirectoryW))) {
    set_folder(L"");
  }
  // Before Windows 8 this call breaks the shell's own dialogs, which load libraries by relative
  // name; the function looked up first marks the versions on which it is safe.
  if (!find(system_function::GetSystemTimePreciseAsFileTime)) return;
  if (auto* set_default =
          function_cast<BOOL WINAPI(DWORD)>(find(system_function::SetDefaultDllDirectories))) {
    set_default(LOAD_LIBRARY_SEARCH_SYSTEM32);
  }
}

}  // namespace tarnel
