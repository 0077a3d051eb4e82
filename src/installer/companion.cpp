#include "installer/companion.h"

#include "core/arguments.h"
#include "core/log.h"
#include "core/path.h"
#include "core/system.h"
#include "platform/win32.h"
#include "resources/resource.h"

namespace tarnel {
namespace {

// While the result is held, the file is the resource and cannot be changed or replaced.
unique_handle write_companion(const std::u16string& path) {
  const std::string_view program = get_resource(IDR_INSTALL64);
  if (program.empty() || !replace_file(path, program)) return nullptr;
  unique_handle lock{null_if_invalid(
      CreateFileW(wide(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr))};
  // A volume without access rights has protected nothing until now.
  if (read_file(path, program.size()) != program) lock.reset();
  return lock;
}

}  // namespace

install_result install_with_companion(std::u16string_view hwid, std::u16string_view inf,
                                      extraction_folder& scratch) {
  // Alone in a new folder, since Windows would load libraries that lay beside it.
  const std::optional<own_folder> folder = scratch.make_subfolder();
  if (!folder) return {.code = ERROR_CANNOT_MAKE};
  log_con("Dir: (%ws)\n", folder->path());

  const std::u16string program = join_path(folder->path(), u"install64.exe");
  const unique_handle lock = write_companion(program);
  log_con(lock ? "Created '%ws'\n" : "Failed to create '%ws'\n", program);
  if (!lock) return {.code = ERROR_CANNOT_MAKE};

  const std::u16string arguments = quote_argument(hwid) + u' ' + quote_argument(inf);
  log_con("'%ws %ws'\n", program, arguments);
  const std::uint32_t code = run_command(program, arguments, SW_HIDE, wait_mode::wait);
  if (!means_installed(code)) return {.code = code};
  return {.reboot = (code & EXIT_RESTART_BIT) != 0};
}

}  // namespace tarnel
