/*
 * Asks the user for a snapshot file or a folder through the system's dialogs. Both results pass
 * through exact_path, so callers get nothing when the user cancels and also when the path is
 * refused.
 */
#include "ui/win32/file_dialogs.h"

#include "platform/com.h"

#include <commdlg.h>
#include <shlobj.h>

#include "core/log.h"
#include "core/path.h"
#include "vault/language.h"

namespace tarnel {

std::optional<std::u16string> exact_path(std::u16string path) {
  if (is_exact_path(path)) return path;
  log_err("ERROR: unsafe name in '%ws'\n", path);
  return std::nullopt;
}

std::optional<std::u16string> choose_snapshot(HWND owner, const std::u16string& proposed) {
  const std::u16string filter = lang_text(STR_OPENSNAPSHOT);
  std::u16string path = proposed;
  // The dialog writes its answer into this same string, so it is stretched to the full length
  // first; a longer proposal is cut.
  path.resize(MAX_SYSTEM_TEXT - 1);

  OPENFILENAMEW request{};
  request.lStructSize = sizeof(request);
  request.hwndOwner = owner;
  request.lpstrFilter = wide(filter);
  request.lpstrFile = wide(path.data());
  request.nMaxFile = MAX_SYSTEM_TEXT - 1;
  request.lpstrDefExt = L"snp";
  request.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  if (!GetOpenFileNameW(&request)) return std::nullopt;
  return exact_path(from_wide(wide(path)));
}

std::optional<std::u16string> choose_folder(HWND owner, const std::u16string& prompt) {
  // The new dialog style needs COM in apartment mode on this thread. Being declared first, this
  // also outlasts `chosen`.
  const com_scope com{COINIT_APARTMENTTHREADED};
  BROWSEINFOW request{};
  request.hwndOwner = owner;
  request.lpszTitle = wide(prompt);
  request.ulFlags = BIF_NEWDIALOGSTYLE | BIF_EDITBOX | BIF_RETURNONLYFSDIRS;
  const unique_any<void*, CoTaskMemFree> chosen{SHBrowseForFolderW(&request)};
  if (!chosen) return std::nullopt;

  std::u16string path = filled_text(MAX_PATH, [&](wchar_t* buffer, DWORD) {
    SHGetPathFromIDListW(static_cast<LPCITEMIDLIST>(chosen.get()), buffer);
  });
  // Some places in the shell have no path in the file system, which leaves the text empty.
  if (path.empty()) return std::nullopt;
  return exact_path(std::move(path));
}

}  // namespace tarnel
