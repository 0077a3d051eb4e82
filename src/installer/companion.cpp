#include "installer/companion.h"

#include "core/arguments.h"
#include "core/log.h"
#include "core/path.h"
#include "core/system.h"
#include "core/text.h"
#include "platform/long_path_mark.h"
#include "platform/win32.h"
#include "resources/resource.h"

namespace tarnel {
namespace {

// Others may only read the file while the result is held.
unique_hfile open_to_read(const std::u16string& path) {
  return unique_hfile{
      CreateFileW(wide(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)};
}

// While the result is held, the file is the resource and cannot be changed or replaced.
unique_hfile write_companion(const std::u16string& path) {
  const std::string_view program = get_resource(IDR_INSTALL64);
  if (program.empty() || !replace_file(path, program)) return nullptr;
  unique_hfile lock = open_to_read(path);
  // A volume without access rights has protected nothing until now.
  if (read_file(path, program.size()) != program) lock.reset();
  return lock;
}

}  // namespace

// Below the Windows folder, where the system account has its TEMP, a path may mean another file to
// a 64-bit program: "System32" is redirected for this one only, and "Sysnative" exists only here.
std::u16string unredirected(const std::u16string& path, final_path_function* final_path) {
  constexpr std::u16string_view LONG_PATH_MARK = u"\\\\?\\";
  const std::u16string windows = join_path(windows_folder(), u"");
  if (!final_path || !starts_with_nocase(path, windows)) return path;

  const unique_hfile file = open_to_read(path);
  std::u16string real = filled_text(MAX_SYSTEM_TEXT, [&](wchar_t* buffer, DWORD capacity) {
    if (file) final_path(file.get(), buffer, capacity, 0);
  });
  if (real.starts_with(LONG_PATH_MARK)) real.erase(0, LONG_PATH_MARK.size());
  return starts_with_nocase(real, windows) ? real : path;
}

install_result install_with_companion(std::u16string_view hwid, const std::u16string& inf,
                                      extraction_folder& scratch) {
  // Alone in a new folder, since Windows would load libraries that lay beside it.
  const std::optional<own_folder> folder = scratch.make_subfolder();
  if (!folder) return {.code = ERROR_CANNOT_MAKE};
  log_con("Dir: (%ws)\n", folder->path());

  const std::u16string program = join_path(folder->path(), u"install64.exe");
  const unique_hfile lock = write_companion(program);
  log_con(lock ? "Created '%ws'\n" : "Failed to create '%ws'\n", program);
  if (!lock) return {.code = ERROR_CANNOT_MAKE};

  auto* const final_path =
      find_function<final_path_function>(system_function::GetFinalPathNameByHandleW);
  const std::u16string arguments =
      quote_argument(hwid) + u' ' + quote_argument(unredirected(inf, final_path));
  log_con("'%ws %ws'\n", program, arguments);
  const std::uint32_t code =
      run_command(with_long_path_mark(program), arguments, SW_HIDE, wait_mode::wait);
  if (!means_installed(code)) return {.code = code};
  return {.reboot = (code & EXIT_RESTART_BIT) != 0};
}

}  // namespace tarnel
