#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstring>

#include "platform/codepage.h"
#include "platform/files_system.h"
#include "platform/win32.h"

// After windows.h, which it needs.
#include <winioctl.h>

namespace tarnel {
namespace {

using unique_search = unique_any<HANDLE, FindClose, INVALID_HANDLE_NUMBER>;

std::wstring native(std::u16string_view path) {
  return {path.begin(), path.end()};
}

file_info describe(const auto& data) {
  const DWORD attributes = data.dwFileAttributes;
  return {.is_folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
          .is_link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0,
          .is_hidden = (attributes & FILE_ATTRIBUTE_HIDDEN) != 0,
          .size = std::uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow};
}

unique_hfile open_existing(std::u16string_view path, DWORD access) {
  constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  return unique_hfile{CreateFileW(native(path).c_str(), access, SHARE_ALL, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
}

std::optional<BY_HANDLE_FILE_INFORMATION> information(std::u16string_view path) {
  const unique_hfile file = open_existing(path, 0);
  BY_HANDLE_FILE_INFORMATION identity;
  if (!file || !GetFileInformationByHandle(file.get(), &identity)) return std::nullopt;
  return identity;
}

void make_writable(std::u16string_view path) {
  const DWORD attributes = GetFileAttributesW(native(path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    SetFileAttributesW(native(path).c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  }
}

}  // namespace

unique_file open_file(std::u16string_view path, const char* mode) {
  return unique_file{_wfopen(native(path).c_str(), wide(from_ansi(mode)))};
}

unique_file create_new_file(std::u16string_view path) {
  // A process started meanwhile, as the debugger of a crash is, would keep the file open, and
  // then it could neither be renamed nor deleted.
  constexpr int HOW = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT;
  const int descriptor = _wopen(native(path).c_str(), HOW, _S_IREAD | _S_IWRITE);
  return unique_file{descriptor < 0 ? nullptr : _fdopen(descriptor, "wb")};
}

bool flush_to_disk(std::FILE* file) {
  return std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
}

system_code rename_file(std::u16string_view from, std::u16string_view to) {
  constexpr DWORD HOW = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  return MoveFileExW(native(from).c_str(), native(to).c_str(), HOW) ? 0 : GetLastError();
}

bool is_other_volume(system_code rename_failure) {
  return rename_failure == ERROR_NOT_SAME_DEVICE;
}

system_code copy_contents(std::u16string_view from, std::u16string_view to) {
  if (!CopyFileW(native(from).c_str(), native(to).c_str(), FALSE)) return GetLastError();
  make_writable(to);
  const unique_hfile copy = open_existing(to, GENERIC_WRITE);
  return copy && FlushFileBuffers(copy.get()) ? 0 : GetLastError();
}

system_code last_system_code() {
  const DWORD code = GetLastError();
  return code ? code : ERROR_CANNOT_MAKE;
}

bool make_folder(std::u16string_view path) {
  return _wmkdir(native(path).c_str()) == 0;
}

bool delete_file(std::u16string_view path) {
  return DeleteFileW(native(path).c_str());
}

bool remove_empty_folder(std::u16string_view path) {
  return RemoveDirectoryW(native(path).c_str());
}

bool remove_tree(std::u16string_view path) {
  const std::optional<file_info> info = query_file(path);
  if (!info) return true;
  if (info->is_folder && !info->is_link) {
    for (const folder_entry& entry : list_folder(path)) {
      remove_tree(std::u16string(path) + u'\\' + entry.name);
    }
  }
  if (!info->is_link) make_writable(path);
  return info->is_folder ? remove_empty_folder(path) : delete_file(path);
}

std::optional<file_info> query_file(std::u16string_view path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(native(path).c_str(), GetFileExInfoStandard, &data))
    return std::nullopt;
  file_info info = describe(data);
  if (info.is_link && !info.is_folder) {  // A link reports its own size, not its target's.
    if (const auto target = information(path)) info.size = describe(*target).size;
  }
  return info;
}

std::vector<folder_entry> list_folder(std::u16string_view folder) {
  std::vector<folder_entry> entries;
  // Without a name the pattern would list the root of the current drive.
  if (folder.empty()) return entries;
  const std::wstring pattern = native(folder) + (folder.ends_with(u'\\') ? L"*" : L"\\*");
  WIN32_FIND_DATAW data;
  const unique_search search{FindFirstFileW(pattern.c_str(), &data)};
  if (!search) return entries;
  do {
    std::u16string name = from_wide(data.cFileName);
    if (name != u"." && name != u"..") entries.push_back({describe(data), std::move(name)});
  } while (FindNextFileW(search.get(), &data));
  return entries;
}

std::u16string full_path(std::u16string_view path) {
  // GetFullPathNameW would put "\??\" below the current drive's root, while CreateFileW opens it.
  if (is_verbatim_path(path)) return std::u16string{path};
  return filled_text(MAX_SYSTEM_TEXT, [&](wchar_t* buffer, DWORD capacity) {
    GetFullPathNameW(native(path).c_str(), capacity, buffer, nullptr);
  });
}

std::u16string long_path(std::u16string_view path) {
  const std::u16string full = full_path(path);
  // A file that is yet to be made has no long name, but the folders above it may have one.
  for (std::size_t end = full.size(); end != full.npos && end > 0;
       end = full.rfind(u'\\', end - 1)) {
    const std::u16string longer =
        filled_text(MAX_SYSTEM_TEXT, [&](wchar_t* buffer, DWORD capacity) {
          GetLongPathNameW(native(full.substr(0, end)).c_str(), buffer, capacity);
        });
    if (!longer.empty()) return longer + full.substr(end);
  }
  return full;
}

std::optional<std::u16string> final_path(std::u16string_view path) {
  // Vista's, with the drive's letter in it.
  using final_name = DWORD WINAPI(HANDLE file, LPWSTR buffer, DWORD capacity, DWORD flags);
  static auto* const name_of =
      find_function<final_name>(system_function::GetFinalPathNameByHandleW);
  const unique_hfile file = name_of ? open_existing(path, 0) : unique_hfile{};
  if (!file) return std::nullopt;
  std::u16string name = filled_text(MAX_SYSTEM_TEXT, [&](wchar_t* buffer, DWORD capacity) {
    name_of(file.get(), buffer, capacity, 0);
  });
  if (name.empty()) return std::nullopt;
  return name;
}

std::u16string running_program() {
  return program_path();
}

std::optional<file_id> identify(std::u16string_view path) {
  const auto known = information(path);
  if (!known) return std::nullopt;
  return file_id{.volume = known->dwVolumeSerialNumber,
                 .index = std::uint64_t{known->nFileIndexHigh} << 32 | known->nFileIndexLow};
}

std::optional<std::u16string> link_target(std::u16string_view path) {
  // The start of the system's record of a link; the names follow it in `names`.
  struct link_record {
    ULONG tag;
    USHORT size;
    USHORT reserved;
    USHORT target_offset;
    USHORT target_size;
    USHORT shown_offset;
    USHORT shown_size;
  };
  constexpr std::size_t MOUNT_NAMES = sizeof(link_record);
  constexpr std::size_t SYMLINK_NAMES = MOUNT_NAMES + sizeof(ULONG);  // after its flags
  constexpr DWORD HOW = FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT;
  const unique_hfile link{CreateFileW(native(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, HOW, nullptr)};
  std::string data(MAXIMUM_REPARSE_DATA_BUFFER_SIZE, '\0');
  DWORD size = 0;
  if (!link || !DeviceIoControl(link.get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(),
                                static_cast<DWORD>(data.size()), &size, nullptr)) {
    return std::nullopt;
  }
  link_record record;
  if (size < sizeof record) return std::nullopt;
  std::memcpy(&record, data.data(), sizeof record);
  std::size_t names = 0;
  if (record.tag == IO_REPARSE_TAG_SYMLINK) names = SYMLINK_NAMES;
  if (record.tag == IO_REPARSE_TAG_MOUNT_POINT) names = MOUNT_NAMES;
  const std::size_t start = names + record.target_offset;
  if (names == 0 || start + record.target_size > size) return std::nullopt;
  std::u16string target(record.target_size / sizeof(char16_t), u'\0');
  std::memcpy(target.data(), data.data() + start, target.size() * sizeof(char16_t));
  return target;
}

bool can_write(std::u16string_view path) {
  const bool has_drive = path.size() >= 2 && path[1] == u':';
  const std::wstring root = native(path.substr(0, 2)) + L'\\';
  DWORD flags = 0;
  GetVolumeInformationW(has_drive ? root.c_str() : nullptr, nullptr, 0, nullptr, nullptr, &flags,
                        nullptr, 0);
  return !(flags & FILE_READ_ONLY_VOLUME);
}

}  // namespace tarnel
