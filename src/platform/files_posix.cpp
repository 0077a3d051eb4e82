#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>

#include "platform/codepage.h"
#include "platform/files_system.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;

std::atomic<std::size_t> lookups{0};

std::string native(std::u16string_view path) {
  std::string bytes = to_utf8(path);
  std::ranges::replace(bytes, '\\', '/');
  return bytes;
}

// The host's path with backslashes, as the program writes paths.
std::u16string spelled(const fs::path& path) {
  std::u16string text = from_utf8(path.native());
  std::ranges::replace(text, u'/', u'\\');
  return text;
}

}  // namespace

unique_file open_file(std::u16string_view path, const char* mode) {
  return unique_file{std::fopen(native(path).c_str(), mode)};
}

unique_file create_new_file(std::u16string_view path) {
  return open_file(path, "wbx");
}

bool flush_to_disk(std::FILE* file) {
  return std::fflush(file) == 0 && fsync(fileno(file)) == 0;
}

system_code rename_file(std::u16string_view from, std::u16string_view to) {
  return std::rename(native(from).c_str(), native(to).c_str()) == 0 ? 0 : errno;
}

bool is_other_volume(system_code rename_failure) {
  return rename_failure == EXDEV;
}

system_code copy_contents(std::u16string_view from, std::u16string_view to) {
  std::error_code failure;
  if (!fs::copy_file(native(from), native(to), fs::copy_options::overwrite_existing, failure)) {
    return failure.value();
  }
  const unique_file copy = open_file(to, "rb");
  return copy && flush_to_disk(copy.get()) ? 0 : errno;
}

system_code last_system_code() {
  return errno;
}

bool make_folder(std::u16string_view path) {
  return mkdir(native(path).c_str(), ACCESSPERMS) == 0;
}

void release_folder(void* folder) {
  closedir(static_cast<DIR*>(folder));
}

held_folder make_protected_folder(std::u16string_view path) {
  const std::string name = native(path);
  return held_folder{mkdir(name.c_str(), S_IRWXU) == 0 ? opendir(name.c_str()) : nullptr};
}

bool delete_file(std::u16string_view path) {
  return unlink(native(path).c_str()) == 0;
}

bool remove_empty_folder(std::u16string_view path) {
  return rmdir(native(path).c_str()) == 0;
}

bool remove_tree(std::u16string_view path) {
  std::error_code failure;
  fs::remove_all(native(path), failure);
  return !failure;
}

std::optional<file_info> query_file(std::u16string_view path) {
  ++lookups;
  const std::string name = native(path);
  struct stat own {};
  if (lstat(name.c_str(), &own) != 0) return std::nullopt;
  struct stat target = own;
  stat(name.c_str(), &target);
  return file_info{.is_folder = S_ISDIR(target.st_mode),
                   .is_link = S_ISLNK(own.st_mode),
                   .is_hidden = false,
                   .size = static_cast<std::uint64_t>(target.st_size)};
}

std::vector<folder_entry> list_folder(std::u16string_view folder) {
  std::vector<folder_entry> entries;
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(native(folder), ignored)) {
    if (const auto info = query_file(from_utf8(entry.path().native()))) {
      entries.push_back({*info, from_utf8(entry.path().filename().native())});
    }
  }
  // NTFS lists by name, and the order of the packs depends on it.
  std::sort(entries.begin(), entries.end(),
            [](const folder_entry& a, const folder_entry& b) { return a.name < b.name; });
  return entries;
}

std::u16string full_path(std::u16string_view path) {
  std::error_code ignored;
  return spelled(fs::absolute(native(path), ignored).lexically_normal());
}

std::u16string long_path(std::u16string_view path) {
  return full_path(path);
}

std::optional<std::u16string> final_path(std::u16string_view path) {
  ++lookups;
  std::error_code failure;
  const fs::path real = fs::canonical(native(path), failure);
  if (failure) return std::nullopt;
  return spelled(real);
}

std::u16string running_program() {
  std::error_code ignored;
  return spelled(fs::read_symlink("/proc/self/exe", ignored));
}

std::optional<file_id> identify(std::u16string_view path) {
  ++lookups;
  struct stat target {};
  if (stat(native(path).c_str(), &target) != 0) return std::nullopt;
  return file_id{.volume = static_cast<std::uint64_t>(target.st_dev),
                 .index = static_cast<std::uint64_t>(target.st_ino)};
}

std::optional<std::u16string> link_target(std::u16string_view path) {
  ++lookups;
  std::error_code failure;
  const fs::path target = fs::read_symlink(native(path), failure);
  if (failure) return std::nullopt;
  return spelled(target);
}

std::size_t lookups_made() {
  return lookups;
}

bool can_write(std::u16string_view path) {
  struct statvfs volume {};
  statvfs(path.starts_with(u'\\') ? native(path).c_str() : ".", &volume);
  return (volume.f_flag & ST_RDONLY) == 0;
}

}  // namespace tarnel
