#include "app/one_shot.h"

#include "archive/extract.h"
#include "core/log.h"
#include "core/options.h"
#include "installer/installed_ids.h"
#include "installer/windows_setup.h"
#include "platform/environment.h"
#include "ui/windows/license_dialog.h"

namespace tarnel {
namespace {

constexpr std::uint32_t EXIT_INVALID_LENGTH = 24;

std::uint32_t run_archiver(std::u16string_view arguments) {
  const std::u16string command = format_text(u"7za.exe %s", arguments);
  log_con("Executing '%ws'\n", command);
  const int exit_code = sevenzip_main(command);
  log_con("Ret: %d\n", exit_code);
  return exit_code;
}

std::uint32_t install_one(const install_request& driver, std::optional<std::u16string> id_file) {
  log_con("Install '%ws' '%ws'\n", driver.hwid, driver.inf);
  windows_setup setup{std::move(id_file)};
  extraction_folder scratch;
  const install_result result = setup.driver_install(driver.hwid, driver.inf, scratch);
  log_con("Ret: %X,%d\n", result.code, result.reboot);
  return result.reboot ? result.code | EXIT_RESTART_BIT : result.code;
}

}  // namespace

std::uint32_t cmdline_commands_run(const cmdline_actions& actions) {
  if (actions.archiver) return run_archiver(*actions.archiver);
  if (actions.install) return install_one(*actions.install, installed_id_file(actions));
  return EXIT_INVALID_LENGTH;  // a "-HWIDInstalled:" that is too short
}

std::optional<std::uint32_t> cmdline_actions_run(const cmdline_actions& actions) {
  if (actions.help) {
    show_help();
    return 0;
  }
  if (const std::optional<std::u16string> file = installed_id_file(actions)) {
    installedid_reset(*file);
  } else if (actions.check) {
    return std::uint32_t{installedid_contains(expand_env(actions.file), actions.pattern)};
  }
  return std::nullopt;
}

std::optional<std::u16string> installed_id_file(const cmdline_actions& actions) {
  if (!actions.save) return std::nullopt;
  return expand_env(actions.file);
}

}  // namespace tarnel
