#include "platform/files.h"
#include "platform/win32.h"

#include <sddl.h>
#include <shlobj.h>

namespace tarnel {
namespace {

// Owned by Administrators and inheriting nothing: they and the system may do all, users may read.
constexpr wchar_t ADMINISTRATORS_ONLY[] =
    L"O:BAD:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;GRGX;;;BU)";

bool create_folder(const std::u16string& path) {
  // Without those rights the program would lock itself out, and has none that need guarding.
  if (!IsUserAnAdmin()) return CreateDirectoryW(wide(path), nullptr);

  unique_any<PSECURITY_DESCRIPTOR, LocalFree> rights;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(ADMINISTRATORS_ONLY, SDDL_REVISION_1,
                                                            out_param{rights}, nullptr)) {
    return false;
  }
  SECURITY_ATTRIBUTES attributes{sizeof(attributes), rights.get(), FALSE};
  if (CreateDirectoryW(wide(path), &attributes)) return true;
  // A file server need not accept this machine's administrators as an owner.
  return GetLastError() == ERROR_INVALID_OWNER && CreateDirectoryW(wide(path), nullptr);
}

}  // namespace

void release_folder(void* folder) {
  CloseHandle(folder);
}

held_folder make_protected_folder(std::u16string_view path) {
  const std::u16string name{path};
  if (!create_folder(name)) return nullptr;
  unique_hfile folder{CreateFileW(
      wide(name), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr)};
  // Until it was held, it could have been exchanged for a link.
  const std::optional<file_info> info = query_file(name);
  if (folder && info && !info->is_link) return held_folder{folder.release()};
  folder.reset();
  remove_empty_folder(name);
  return nullptr;
}

}  // namespace tarnel
